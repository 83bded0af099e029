#include "engine/ui/Menu.h"

#include "engine/base/Create.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine {

Menu* Menu::create() { return createWithArray(Vector<MenuItem>()); }

Menu* Menu::createWithArray(const Vector<MenuItem>& items) {
    return createAutoreleased<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray(Vector<MenuItem>()); }

bool Menu::initWithArray(const Vector<MenuItem>& items) {
    if (!Layer::init()) return false;
    // A menu sits at the origin and spans the design area; the items carry the positions.
    setPosition(Vec2::ZERO);
    for (MenuItem* item : items) addChild(item);
    setTouchEnabled(true, true);
    return true;
}

bool Menu::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::getItemForWorldPoint(const Vec2& worldPoint) const {
    // Items scrolled out of an enclosing scroll view's window cannot be pressed.
    if (!ScrollView::isWorldPointVisibleThrough(this, worldPoint)) return nullptr;
    const auto& children = getChildren().raw();
    // Children are in drawing order; the one drawn last is on top and is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!touch || _trackedTouch || !_enabled || !isShownWithAncestors()) return false;
    MenuItem* item = getItemForWorldPoint(touch->getLocation());
    if (!item) return false;
    _trackedTouch = touch;
    _selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!touch || _trackedTouch != touch) return;
    MenuItem* item = getItemForWorldPoint(touch->getLocation());
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!touch || _trackedTouch != touch) return;
    // Clear the state before calling back: the callback may start another touch's handling,
    // replace the scene or remove this menu.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem.reset();
    _trackedTouch.reset();
    if (!item) return;
    item->unselected();
    // An item taken out of the menu while pressed does not fire any more.
    if (item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (!touch || _trackedTouch != touch) return;
    dropTouch();
}

void Menu::dropTouch() {
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem.reset();
    _trackedTouch.reset();
    if (item) item->unselected();
}

void Menu::onExit() {
    dropTouch();
    Layer::onExit();
}

}  // namespace engine
