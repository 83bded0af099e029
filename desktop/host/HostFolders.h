// HostFolders: where the game's data and the user's pictures are on the desktop.
//
// DOES: turn the --data and --pictures options (or their absence) into the game's folders, by the
// XDG rules: data in $XDG_DATA_HOME/hotdog/, else ~/.local/share/hotdog/; pictures where
// `xdg-user-dir PICTURES` finds them (the user-dirs.dirs entry, else $XDG_PICTURES_DIR), else
// ~/Pictures; caches in $XDG_CACHE_HOME/hotdog/, else ~/.cache/hotdog/ (a relative XDG path is
// invalid and ignored); the log in $XDG_STATE_HOME/hotdog/, else ~/.local/state/hotdog/. A run
// given its own data folder keeps its caches and log in it too (DATA/.cache/, DATA/.state/),
// so that tests, the demo and a second player's folder start as a first start of that folder and
// leave the user's caches alone. This is the one place that knows these paths.
// DOES NOT: create the folders (FileUtils, the desktop bridge and the caches make them when first
// used).
#pragma once

#include <string>

namespace hotdog {

/// The data and pictures folders of one run.
class HostFolders {
public:
    /// Writable folder for captures, favourites and settings, ending in '/'.
    std::string data;
    /// The pictures folder (album copies go below it); empty when no home folder is known.
    std::string pictures;
    /// Folder of what the game keeps only to go faster (linked GL programs), ending in '/';
    /// anything in it may be removed at any time.
    std::string cache;
    /// Folder of what the game keeps about its runs (the log), ending in '/'.
    std::string state;

    /// The folders for the options given (an empty option: the default). The home folder is
    /// $HOME, else the account's entry in the password database; without one data goes under
    /// /tmp and there is no pictures folder.
    static HostFolders find(const std::string& dataOption, const std::string& picturesOption);
};

}  // namespace hotdog
