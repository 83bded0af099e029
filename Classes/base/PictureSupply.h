// PictureSupply: whether the pictures a screen, or a part of a screen, shows are in the asset
// folder yet. On the desktop they always are. The browser's host fetches them in packs while
// the child plays, and answers from what has arrived: a way to a screen whose pictures are
// not in yet is kept and taken once they are (the child's tap is never lost, and a screen
// never opens with pictures missing), and the screens tell what they will want next, so that
// it comes ahead in the background.
//
// DOES: hold the host's answer and hints (none: everything is in) and ask them.
// DOES NOT: fetch anything, or decide what a screen needs (the host's packs do).
#pragma once

#include <functional>
#include <string>

class PictureSupply {
public:
    /// What is asked about: a screen's layer name ("DecorateLayer"), or a folder of the asset
    /// tree ending in '/' ("icons/icon_veggies/").
    using Ready = std::function<bool(const std::string& what)>;
    using Ahead = std::function<void(const std::string& what)>;

    /// The host's answers; empty functions: every picture is in (the desktop).
    static void configure(Ready ready, Ahead ahead);
    /// True when every picture of what is in the asset folder. False asks the host for it at
    /// once: the child is waiting.
    static bool ready(const std::string& what);
    /// Tells the host that what will be wanted soon, in the order of the calls.
    static void ahead(const std::string& what);
};
