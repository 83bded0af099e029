// Small helpers of the screen tests: reaching a screen the way a child does, and reading the
// pictures that buttons and switches show.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameHost.h"

namespace game_screens {

/// The picture path a sprite-bearing item shows in its normal look ("" when none).
inline std::string pictureOf(const engine::MenuItem* item) {
    auto* sprite = dynamic_cast<const engine::MenuItemSprite*>(item);
    auto* picture = sprite ? dynamic_cast<engine::Sprite*>(sprite->getNormalImage()) : nullptr;
    return picture ? picture->getFilePath() : std::string();
}

/// The picture a toggle shows now.
inline std::string shownPicture(const engine::MenuItemToggle* toggle) {
    return toggle ? pictureOf(toggle->getSelectedItem()) : std::string();
}

/// From launch to the chooser: the loading picture's 2 s, start, and the 0.2 s slide.
inline void goToChooser(GameHost& host) {
    host.wait(2.1);
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]")));
    host.wait(0.3);
}

}  // namespace game_screens
