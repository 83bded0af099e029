/*
 * Turns a marker into its fixed log text by using the marker's value as the index into a table
 * whose length and order the build checks.
 */
#include "Classes/base/Markers.h"

#include <cstddef>

#include "engine/base/Log.h"

namespace {

struct Line {
    Marker marker;
    const char* text;
};

// Misspelt and odd as some are, their texts stay as they are (docs/names.md).
constexpr Line kLines[] = {
    {Marker::GrillBuilt, "1111111111111111bakehotdog init"},
    {Marker::GrillEnters, "1111111111111111bakehotdog onenter"},
    {Marker::GrillLeaves, "1111111111111111bakehotdog onexit"},
    {Marker::GrillTick, "1111111111111111111111111111111111"},
    {Marker::GrillResumes, "resum"},
    {Marker::DecorationKey, "11111111111111111111111111111111111decorate1"},
    {Marker::DecorationFreed, "decorate666666666666666666666666666"},
    {Marker::ResultKey, "1111111111111111111sharelayer"},
    {Marker::ResultFreed, "shareLayer55555555555555555555555555"},
    {Marker::ResultLeaves, "66666666666666666666"},
    {Marker::CellClicked, "excute menu click!"},
    {Marker::BrushLoaded, "Warning: Dot use this function frequently"},
};

constexpr bool inOrder() {
    for (std::size_t i = 0; i < sizeof kLines / sizeof kLines[0]; ++i)
        if (static_cast<std::size_t>(kLines[i].marker) != i) return false;
    return true;
}
// The count comes from BrushLoaded, which therefore has to stay the last marker: its value 11 asks
// for 12 lines.
static_assert(sizeof kLines / sizeof kLines[0] == static_cast<std::size_t>(Marker::BrushLoaded) + 1 && inOrder(),
              "kLines: one line a marker, in the order of Marker");

}  // namespace

// marker has to be one of the named enumerators, since its value is the index as it stands. The
// result is a string literal, so the caller frees nothing.
const char* Markers::text(Marker marker) { return kLines[static_cast<std::size_t>(marker)].text; }

// Passed as an argument to "%s", the text is logged as it stands, even if it held a percent sign.
void Markers::log(Marker marker) { engine::logDetail("%s", text(marker)); }
