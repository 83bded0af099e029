// HostDefaults: what the desktop host calls the game and the defaults it starts it with.
//
// DOES: name the program, its window, its folder under the user's data folder and its default
// frame size, in one place for the hotdog program and the game tests.
// DOES NOT: decide where folders are (HostFolders does) or parse options (the program does).
#pragma once

namespace hotdog {

/// The game's names and start-up defaults on the desktop.
struct HostDefaults {
    /// The program's name (usage text, version line).
    static constexpr const char* kProgramName = "hotdog";
    /// The game's name: the window title, the title of alert boxes, the name of its sound.
    static constexpr const char* kWindowTitle = "Hot Dog Campfire";
    /// Folder of the game's data under $XDG_DATA_HOME or ~/.local/share, and of its caches
    /// under $XDG_CACHE_HOME or ~/.cache.
    static constexpr const char* kDataFolderName = "hotdog";
    /// The folder in the cache folder where linked GL programs are kept between runs.
    static constexpr const char* kProgramsFolder = "programs";
    /// Folders every assets folder of the game holds (an --assets without them is refused).
    static constexpr const char* kAssetFolders[] = {"UI", "decorate", "other", "Audios", "fonts"};
    /// Default frame size in pixels.
    static constexpr int kFrameWidth = 1136;
    static constexpr int kFrameHeight = 640;
};

}  // namespace hotdog
