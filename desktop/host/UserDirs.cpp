/*
 * Scans user-dirs.dirs line by line, passing each line to a parser that moves one index from left
 * to right and gives an empty string for whatever does not fit. Empty thus means "no match", and
 * the scan goes on.
 */
#include "UserDirs.h"

#include <fstream>

namespace hotdog {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Stops at one character, so "/" stays the root instead of becoming empty, which lookUp would
// skip.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string UserDirs::valueOf(const std::string& line, const std::string& key, const std::string& home) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (line.compare(i, key.size(), key) != 0) return {};
    i += key.size();
    while (i < line.size() && isBlank(line[i])) ++i;
    // Also refuses longer names: for key XDG_MUSIC_DIR, the line XDG_MUSIC_DIR2="/m" leaves i on
    // '2'.
    if (i >= line.size() || line[i] != '=') return {};
    ++i;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size() || line[i] != '"') return {};
    ++i;
    std::string value;
    static const std::string kHome = "$HOME";
    // Without the check on the next character, "$HOMES/x" would become home plus "S/x"; here its
    // '$' fails the branch below.
    if (line.compare(i, kHome.size(), kHome) == 0 &&
        (i + kHome.size() < line.size() && (line[i + kHome.size()] == '/' || line[i + kHome.size()] == '"'))) {
        if (home.empty()) return {};
        value = home;
        i += kHome.size();
    } else if (i >= line.size() || line[i] != '/') {
        return {};  // relative paths are not allowed in the file
    }
    for (; i < line.size(); ++i) {
        if (line[i] == '"') return withoutTrailingSlashes(value);
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    return {};  // no closing quote
}

std::string UserDirs::lookUp(const std::string& key, const std::string& home, const std::string& configHome) {
    if (configHome.empty()) return {};
    std::ifstream file(configHome + "/user-dirs.dirs");
    std::string found;
    for (std::string line; std::getline(file, line);) {
        std::string value = valueOf(line, key, home);
        // A later unusable line leaves the earlier value standing.
        if (!value.empty()) found = std::move(value);
    }
    return found;
}

}  // namespace hotdog
