// Whole games through the real screens, for the play-through, memory, kill and fault tests:
// placing pieces on the dish, answering questions, the dish's next and back, the result
// screen's favourite and new game, and one game from the home screen back to a fresh one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/result/ShareLayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace whole {

/// The category button c of the dish's bar, or null.
inline engine::ImageView* categoryButton(DecorateLayer* dish, int c) {
    for (engine::Widget* item : dish->getCategoryBar()->getItems())
        if (item->getTag() == c) return dynamic_cast<engine::ImageView*>(item);
    return nullptr;
}

/// Pages the bar to the end that shows category c, then taps the category (its grid opens).
inline void openCategory(GameHost& host, DecorateLayer* dish, int c) {
    const bool onRight = c > 4;
    if (onRight != (dish->getListPage() == 1)) {
        host.tap(GameHost::centreOf(onRight ? dish->getNextButton() : dish->getBackButton()));
        host.wait(0.3);
    }
    host.tap(GameHost::centreOf(categoryButton(dish, c)));
}

/// Opens category c and places its item (among the first cells); false when a step is missing.
inline bool place(GameHost& host, DecorateLayer* dish, int c, int item) {
    openCategory(host, dish, c);
    if (!dish->getGrid() || !dish->getGrid()->isVisible()) return false;
    std::vector<engine::MenuItemSprite*> cells = host.all<engine::MenuItemSprite>(dish->getGrid());
    if (cells.empty()) return false;
    host.tap(GameHost::centreOf(cells[static_cast<std::size_t>(item) % std::min<std::size_t>(cells.size(), 8)]));
    host.wait(0.1);
    return true;
}

/// Taps yes (or no) on dialog; false without one or its buttons.
inline bool answerDialog(GameHost& host, PopLayer* dialog, bool yes) {
    if (!dialog) return false;
    // No, then yes; plain buttons stand in for pictures that failed to load.
    std::vector<engine::MenuItem*> buttons = host.all<engine::MenuItem>(dialog);
    if (buttons.size() < 2) return false;
    host.tap(GameHost::centreOf(buttons[yes ? 1 : 0]));
    return true;
}

/// Taps yes (or no) on the question tagged tag under parent; false when it is not open.
inline bool answer(GameHost& host, engine::Node* parent, int tag, bool yes) {
    return parent && answerDialog(host, dynamic_cast<PopLayer*>(parent->getChildByTag(tag)), yes);
}

/// Taps yes (or no) on the first question open under parent, whatever its tag; false when none.
inline bool answerOpen(GameHost& host, engine::Node* parent, bool yes) {
    return parent && answerDialog(host, host.first<PopLayer>(parent), yes);
}

/// The result screen's favourite button, answered yes: true when a new favourite is on disk.
inline bool addFavourite(GameHost& host, ShareLayer* result) {
    const int before = GameSettings::getFileNumb();
    if (!result->getActionButton(ShareLayer::Favourite)) return false;
    host.tap(GameHost::centreOf(result->getActionButton(ShareLayer::Favourite)));
    if (!answerOpen(host, result, true)) return false;
    host.frames(1);
    return GameSettings::getFileNumb() > before;
}

/// The result screen's new game, answered yes: true on a fresh home screen alone on the stack.
inline bool newGameFromResult(GameHost& host, ShareLayer* result) {
    if (!result->getActionButton(ShareLayer::NewGame)) return false;
    host.tap(GameHost::centreOf(result->getActionButton(ShareLayer::NewGame)));
    if (!answerOpen(host, result, true)) return false;
    flow::arrive(host, SceneFlow::Way::ResultNewGame);
    return host.first<HomeLayer>() != nullptr && host.first<DecorateLayer>() == nullptr;
}

/// The dish's next until it captures: the first press pages the bar to its right end.
inline void pressNext(GameHost& host, DecorateLayer* dish) {
    if (dish->getListPage() != 1) {
        host.tap(GameHost::centreOf(dish->getNextButton()));
        host.wait(0.3);
    }
    host.tap(GameHost::centreOf(dish->getNextButton()));
    flow::arrive(host, SceneFlow::Way::DishNext);
}

/// From the dish back to a fresh home screen: back (paging the bar first) to the campfire
/// without fork, whose back key asks to start over; yes. False when a step is missing.
inline bool startOverFromDish(GameHost& host, DecorateLayer* dish) {
    if (dish->getListPage() != 0) {
        host.tap(GameHost::centreOf(dish->getBackButton()));
        host.wait(0.3);
    }
    host.tap(GameHost::centreOf(dish->getBackButton()));
    flow::arrive(host, SceneFlow::Way::DishBack);
    BakeHotDog* grill = host.first<BakeHotDog>();
    if (!grill) return false;
    host.keyBack();
    if (!answer(host, grill, BakeHotDog::kDialogTag, true)) return false;
    flow::arrive(host, SceneFlow::Way::GrillStartOver);
    return host.first<HomeLayer>() != nullptr && host.first<DecorateLayer>() == nullptr;
}

/// One whole game from the home screen: kind chosen and cooked, a piece of three categories
/// (chosen by salt), next to the result screen, three bites, a favourite, and a new game to a
/// fresh home screen. False when the game did not get through.
inline bool playGame(GameHost& host, int kind, int salt) {
    DecorateLayer* dish = flow::openDecoration(host, kind);
    if (!dish) return false;
    for (int i = 0; i < 3; ++i)
        if (!place(host, dish, 1 + (salt + 3 * i) % 8, salt + i)) return false;
    pressNext(host, dish);
    ShareLayer* result = host.first<ShareLayer>();
    if (!result) return false;
    const engine::Size v = host.visibleSize();
    for (int bite = 0; bite < 3; ++bite) host.tap(v.width / 2 - 60 + 40 * bite, v.height / 2);
    return addFavourite(host, result) && newGameFromResult(host, result);
}

}  // namespace whole
