// The two font files the game reads, copied byte for byte from Debian's font packages:
// Comfortaa Bold (fonts-comfortaa) for the rounded dialog font, Liberation Sans Regular
// (fonts-liberation2) for the plain one. Both are under the SIL Open Font License 1.1.
#include "Families.h"
#include "Text.h"

#include <filesystem>

namespace assetgen {

void addFonts(Registry& r) {
    auto copy = [](const char* from) {
        return [from](const std::string& out) {
            std::error_code ec;
            std::filesystem::copy_file(from, out, std::filesystem::copy_options::overwrite_existing, ec);
            return !ec;
        };
    };
    r.file("fonts/Helvetica_Rounded_LT_Black.ttf", copy(roundedFontPath()));
    r.file("fonts/arial.ttf", copy(sansFontPath()));
}

}  // namespace assetgen
