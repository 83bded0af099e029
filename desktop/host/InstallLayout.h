// InstallLayout: the files a program finds beside itself, installed or in the build tree.
//
// DOES: find the game's assets folder and the window icon relative to the program's own file
// (PROGRAM/../share/hotdog and the 128-pixel theme icon under PROGRAM/../share/icons, as
// `cmake --install` lays them out), wherever that tree was installed or unpacked; fall back to
// the build tree's folders, also relative to the program, when no installed tree lies beside it.
// DOES NOT: read options (an --assets given on the command line wins; the program decides) or
// check that the assets are complete (a missing picture is logged when the game asks for it).
#pragma once

#include <string>

namespace hotdog {

/// Where the program's read-only files are.
struct InstallLayout {
    /// Folder of the game's pictures, sounds and fonts.
    std::string assetsDir;
    /// The window icon (a PNG); empty when there is none.
    std::string iconFile;

    /// The program's own file: /proc/self/exe, else argv0 made absolute; empty if unknown.
    static std::string programFile(const char* argv0);
    /// The installed tree beside programFile when its assets folder exists there, else built
    /// (the folders of the build tree the program was compiled in; relative ones are taken
    /// from programFile's folder).
    static InstallLayout find(const std::string& programFile, const InstallLayout& built);
};

}  // namespace hotdog
