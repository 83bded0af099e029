// MenuItemToggle: a menu item that cycles through a list of items, showing one at a time (the
// sound switch: on, off).
//
// DOES: show the item at the selected index as its only visible child; on activation advance to
// the next item (wrapping round) and then call its own callback with itself, so that the
// callback already sees the new index; pass the pressed state to the shown item and the
// enabled state to all of them.
// DOES NOT: call the callbacks of the items in its list.
#pragma once

#include <initializer_list>

#include "engine/base/Vector.h"
#include "engine/ui/MenuItem.h"

namespace engine {

/// A menu item made of several items, one shown.
class MenuItemToggle : public MenuItem {
public:
    /// A new autoreleased toggle over items (in order; null entries are skipped) showing the
    /// first, or null.
    static MenuItemToggle* createWithCallback(const Callback& callback, const Vector<MenuItem>& items);
    /// The same with the items as arguments: createWithCallback(callback, on, off).
    template <class... Items>
    static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first, Items*... rest) {
        Vector<MenuItem> items;
        for (MenuItem* item : std::initializer_list<MenuItem*>{first, rest...}) items.pushBack(item);
        return createWithCallback(callback, items);
    }
    /// Two-phase initialisation with the callback and the items.
    bool initWithCallback(const Callback& callback, const Vector<MenuItem>& items);

    /// Appends an item to the cycle.
    void addSubItem(MenuItem* item);
    /// The items of the cycle, in order.
    const Vector<MenuItem>& getSubItems() const { return _subItems; }
    /// Index of the item shown now (0 when there are none).
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    /// Shows the item at index (an index past the end is refused with an assertion message).
    void setSelectedIndex(unsigned int index);
    /// The item shown now, or null when there are none.
    MenuItem* getSelectedItem() const;

    /// Advances to the next item, then calls back.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    /// Plain defaults; use create (two-phase creation).
    MenuItemToggle() = default;

private:
    Vector<MenuItem> _subItems;
    unsigned int _selectedIndex = 0;
};

}  // namespace engine
