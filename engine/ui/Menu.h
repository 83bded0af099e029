// Menu: a layer at the origin holding menu items and turning touches into item activations.
//
// DOES: own one swallowing one-by-one touch listener with scene-graph priority; on touch began
// select the enabled, visible item under the finger (the one drawn on top) and claim the touch,
// or claim nothing when there is none; on moved let the selection follow the finger; on ended
// activate the selected item (after unselecting it); on cancelled unselect without activation.
// The four handlers are public so that a widget that tells taps from drags itself can feed them
// by hand after removing the menu's own listener (setTouchEnabled(false)).
// DOES NOT: follow more than one touch at a time, lay out its items (positions are the game's),
// or claim touches while it, or any of its ancestors, is hidden or the menu is disabled.
#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

/// A layer of menu items with its own touch handling.
class Menu : public Layer {
public:
    /// A new autoreleased, empty menu, or null.
    static Menu* create();
    /// A new autoreleased menu holding the items (null entries are skipped), or null.
    static Menu* createWithArray(const Vector<MenuItem>& items);
    /// The same with the items as arguments: Menu::create(a, b, c).
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        Vector<MenuItem> items;
        for (MenuItem* item : std::initializer_list<MenuItem*>{first, rest...}) items.pushBack(item);
        return createWithArray(items);
    }
    bool init() override;
    /// Two-phase initialisation with the items, in order.
    bool initWithArray(const Vector<MenuItem>& items);

    /// Touch began: selects and claims when an enabled, visible item is under the finger.
    bool onTouchBegan(Touch* touch, Event* event) override;
    /// Touch moved: the selection follows the finger.
    void onTouchMoved(Touch* touch, Event* event) override;
    /// Touch ended: activates the selected item, if any.
    void onTouchEnded(Touch* touch, Event* event) override;
    /// Touch cancelled: unselects, no activation.
    void onTouchCancelled(Touch* touch, Event* event) override;

    /// A disabled menu claims no touches (its items keep their own enabled state).
    void setEnabled(bool enabled) { _enabled = enabled; }
    /// Whether the menu takes touches.
    bool isEnabled() const { return _enabled; }
    /// The item pressed now, or null.
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }
    /// The enabled, visible item at worldPoint (design points), the topmost first, or null
    /// (also null where an enclosing scroll view hides the point).
    MenuItem* getItemForWorldPoint(const Vec2& worldPoint) const;
    /// True while a touch is being followed (between a claimed began and its end).
    bool isTrackingTouch() const { return _trackedTouch != nullptr; }

    /// Leaving the running scene drops a touch in progress (unselected, no activation).
    void onExit() override;

protected:
    Menu() = default;
    friend struct CreateAccess;

private:
    void dropTouch();
    bool isShownWithAncestors() const;

    RefPtr<MenuItem> _selectedItem;  // kept alive while pressed, even if removed meanwhile
    RefPtr<Touch> _trackedTouch;
    bool _enabled = true;
};

}  // namespace engine
