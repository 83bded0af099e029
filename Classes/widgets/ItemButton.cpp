#include "Classes/widgets/ItemButton.h"

#include <algorithm>

#include "Classes/widgets/PopLayer.h"
#include "Classes/widgets/FingerTarget.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr int kStepsToScreen = 6;
constexpr int kDialogZ = 100;
}  // namespace

ItemButton* ItemButton::create(const std::string& picture) { return create(picture, {}); }

ItemButton* ItemButton::create(const std::string& picture, const std::vector<std::string>& paths) {
    return engine::createAutoreleased<ItemButton>(&ItemButton::initWithPicture, picture, paths);
}

bool ItemButton::initWithPicture(const std::string& picture, const std::vector<std::string>& paths) {
    if (!initWithFile(picture)) return false;
    m_Paths = paths;
    return true;
}

void ItemButton::onEnter() {
    Sprite::onEnter();
    // A gallery screen may leave the running scene and come back; one listener is enough.
    if (m_pListener) return;
    m_pListener = engine::EventListenerTouchOneByOne::create();
    m_pListener->setSwallowTouches(true);
    m_pListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    m_pListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_pListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener, this);
}

void ItemButton::onExit() { Sprite::onExit(); }

bool ItemButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!getParent()) return false;
    const engine::Vec2 world = touch->getLocation();
    // A mark scrolled out of the grid's window is not drawn; it must not take the touches
    // meant for what is shown there.
    if (!engine::ScrollView::isWorldPointVisibleThrough(this, world)) return false;
    // The mark answers over a finger's width round its middle, however small it is drawn.
    const engine::Rect box = getWorldBoundingBox();
    const float growX = std::max(0.f, kFingerTarget - box.size.width) / 2;
    const float growY = std::max(0.f, kFingerTarget - box.size.height) / 2;
    return engine::Rect(box.getMinX() - growX, box.getMinY() - growY, box.size.width + 2 * growX,
                        box.size.height + 2 * growY)
        .containsPoint(world);
}

void ItemButton::onTouchMoved(engine::Touch*, engine::Event*) {}

void ItemButton::onTouchEnded(engine::Touch*, engine::Event*) {
    // The gallery screen holds the grid: cell, menu, container, scroll view, grid, screen.
    engine::Node* screen = this;
    for (int step = 0; step < kStepsToScreen && screen; ++step) screen = screen->getParent();
    if (!screen) {
        engine::log("ItemButton: no screen layer %d steps up, no dialog", kStepsToScreen);
        return;
    }
    PopLayer* dialog = PopLayer::create();
    if (!dialog) return;
    screen->addChild(dialog, kDialogZ);
    dialog->setContent("  Are you sure you want to delete your hot dog?");
    // The dialog keeps the mark alive: the answer may come after the cell has gone.
    engine::RefPtr<ItemButton> self(this);
    dialog->setClickCallback([self, dialog] {
        self->deleteHotdog();
        dialog->removeFromParent();
    });
}

void ItemButton::deleteHotdog() {
    // Removing the cell below drops the last reference the tree holds on this mark, and the
    // delete call rebuilds the whole gallery grid: keep both alive until the call has run.
    engine::RefPtr<ItemButton> keep(this);
    const std::function<void()> call = m_DeleteCall;
    const int index = getTag();
    if (index < 0 || index >= static_cast<int>(m_Paths.size())) {
        engine::log("ItemButton: tag %d is no index into %zu paths, nothing deleted", index, m_Paths.size());
        return;
    }
    // With its thumbnail; a failure shows as the picture coming back. Look-ups cached while the
    // file existed would still find it, so they go too.
    StoredPictures::deleteFavourite(m_Paths[index]);
    if (engine::Node* cell = getParent()) cell->removeFromParent();
    engine::FileUtils::destroyInstance();
    if (call) call();
}
