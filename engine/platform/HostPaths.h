// HostPaths: the folders of the desktop host: where the game writes and where album copies go.
#pragma once

#include <string>

namespace engine {

/// Folder defaults of the desktop, overridable from the command line.
class HostPaths {
public:
    /// $XDG_DATA_HOME/hotdog/ or ~/.local/share/hotdog/, ending in '/'.
    static std::string defaultDataPath();
    /// $XDG_PICTURES_DIR/hot dog/ or ~/Pictures/hot dog/, ending in '/'.
    static std::string defaultPicturesPath();
    /// The album folder the host copies pictures into (set by --pictures), ending in '/'.
    static const std::string& getPicturesPath();
    static void setPicturesPath(const std::string& path);
};

}  // namespace engine
