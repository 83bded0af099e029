// HostPaths: the desktop's default folder for what the game writes.
#pragma once

#include <string>

namespace engine {

/// Folder defaults of the desktop host, overridable from the command line.
class HostPaths {
public:
    /// $XDG_DATA_HOME/hotdog/ (when it is an absolute path) or ~/.local/share/hotdog/, ending in '/'.
    static std::string defaultDataPath();
};

}  // namespace engine
