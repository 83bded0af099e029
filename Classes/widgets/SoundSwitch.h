// SoundSwitch: the sound on/off switch that the chooser, grill, decoration and result screens
// carry: the engine's toggle item over an on-item and an off-item.
//
// DOES: build the toggle so that it first shows the current state (the off picture when muted),
// each tap showing the other picture and calling the screen's callback.
// DOES NOT: flip or store the setting (each screen keeps its own muted copy and writes it back).
#pragma once

#include "engine/ui/MenuItemToggle.h"

class SoundSwitch {
public:
    static const char* const kOnPicture;
    static const char* const kOffPicture;

    /// A new autoreleased toggle showing the off picture first when muted, else the on picture;
    /// null when a picture cannot be loaded. onItemSize receives the on-item's content size,
    /// by which the screens place the switch.
    static engine::MenuItemToggle* create(bool muted, const engine::MenuItem::Callback& callback,
                                          engine::Size* onItemSize);
};
