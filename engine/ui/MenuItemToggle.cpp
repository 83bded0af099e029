/*
 * Keeps a list of items of which one at a time is a child of the toggle. setSelectedIndex does the
 * swap for construction, for a first appended item and for each activation, and it also fits the
 * toggle's size to the shown item. Pressed state goes to the shown item alone, enabled state to
 * the whole list.
 */
#include "engine/ui/MenuItemToggle.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback,
                                                   const Vector<MenuItem>& items) {
    return createAutoreleased<MenuItemToggle>(&MenuItemToggle::initWithCallback, callback, items);
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const Vector<MenuItem>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    for (MenuItem* item : items) addSubItem(item);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    _subItems.pushBack(item);
    if (_subItems.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems.at(_selectedIndex) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    // With no items the index drops to 0 unchecked, so initialising with an empty list still
    // succeeds.
    if (_subItems.empty()) {
        _selectedIndex = 0;
        return;
    }
    ENGINE_CHECK_RETURN(index < _subItems.size(), , "toggle index past the end of its items");
    // For the first item added, the old item is that same item, not yet a child, hence the parent
    // test.
    if (MenuItem* old = getSelectedItem()) {
        if (old->getParent() == this) removeChild(old, false);
    }
    _selectedIndex = index;
    MenuItem* shown = _subItems.at(index);
    addChild(shown, 0);
    // The shown item fills the toggle: its lower-left corner at the toggle's.
    const Size& size = shown->getContentSize();
    setContentSize(size);
    shown->setPosition(shown->getAnchorPointInPoints());
    // The incoming item takes over the toggle's pressed state, since it may have missed selected()
    // while hidden.
    if (_selected) shown->selected();
    else shown->unselected();
}

void MenuItemToggle::activate() {
    if (!_enabled) return;
    // The emptiness test also prevents a modulo by zero. With three items, index 2 leads to (2 +
    // 1) % 3 = 0.
    if (!_subItems.empty()) setSelectedIndex((_selectedIndex + 1) % _subItems.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

}  // namespace engine
