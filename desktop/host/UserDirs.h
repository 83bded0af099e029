// UserDirs: the user's own folders (pictures, music, ...) as the desktop names them.
//
// DOES: read one entry of the user-dirs.dirs file that xdg-user-dirs keeps
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), as `xdg-user-dir NAME`
// does: lines NAME="VALUE", VALUE either "$HOME/..." or an absolute path, a backslash taking
// the next character as it is, the last line for a name winning; comments and lines of any
// other form are skipped.
// DOES NOT: write or update the file (xdg-user-dirs-update does), run a shell on it, or fall
// back to a default when the entry is missing (HostFolders decides what comes next).
#pragma once

#include <string>

namespace hotdog {

/// Look-ups in the user's user-dirs.dirs.
struct UserDirs {
    /// The folder the file names for key (e.g. "XDG_PICTURES_DIR"), without a trailing slash;
    /// empty when the file or the entry is missing or the value is neither under $HOME nor
    /// absolute. home is the user's home folder ($HOME in the file); configHome the folder
    /// holding user-dirs.dirs.
    static std::string lookUp(const std::string& key, const std::string& home, const std::string& configHome);
    /// The value of one line of the file for key, as lookUp reads it; empty when the line is
    /// for another key or not of the form above.
    static std::string valueOf(const std::string& line, const std::string& key, const std::string& home);
};

}  // namespace hotdog
