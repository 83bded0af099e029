// HostFolders: where the game's data and the user's pictures are on the desktop.
//
// DOES: turn the --data and --pictures options (or their absence) into the two folders, by the
// XDG rules: data in $XDG_DATA_HOME/hotdog/, else ~/.local/share/hotdog/; pictures in
// $XDG_PICTURES_DIR, else ~/Pictures (a relative XDG path is invalid and ignored).
// DOES NOT: create the folders (FileUtils and the desktop bridge make them when first used).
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

    /// The folders for the options given (an empty option: the default). The home folder is
    /// $HOME, else the account's entry in the password database; without one data goes under
    /// /tmp and there is no pictures folder.
    static HostFolders find(const std::string& dataOption, const std::string& picturesOption);
};

}  // namespace hotdog
