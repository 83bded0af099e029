// MenuItem: one tappable entry of a Menu.
//
// DOES: keep the activation callback (it receives the item itself), the enabled and selected
// states, and the item's rectangle in its parent's space; activate() calls the callback while
// keeping the item alive, so that a callback may remove the item or its whole screen.
// DOES NOT: look at touches (the Menu decides which item is under the finger) or draw anything;
// the picture-bearing items (MenuItemSprite, MenuItemImage, MenuItemToggle) show the states.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// The base of every menu item; its anchor starts in the middle, like the game places buttons.
class MenuItem : public Node {
public:
    /// What an activated item calls; the argument is the item.
    using Callback = std::function<void(Ref*)>;

    /// A new autoreleased item with callback (may be empty), or null.
    static MenuItem* create(const Callback& callback = nullptr);
    /// Two-phase initialisation with the callback; subclasses call it first.
    bool initWithCallback(const Callback& callback);

    /// Calls the callback with this item, when enabled; the item stays alive for the call.
    virtual void activate();
    /// The finger came onto the item (the pressed look shows from here).
    virtual void selected();
    /// The finger left the item or lifted.
    virtual void unselected();
    /// A disabled item is skipped by the menu's hit test and never calls back.
    virtual void setEnabled(bool enabled);
    /// Whether the item can be activated.
    bool isEnabled() const { return _enabled; }
    /// Whether the item is pressed now.
    bool isSelected() const { return _selected; }
    /// Replaces the callback (the grid view rebinds cells this way).
    void setCallback(const Callback& callback) { _callback = callback; }
    /// The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return getBoundingBox(); }
    /// True when worldPoint (design points) lies on the item's content, or within its touch
    /// size centred on the content.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    /// The item answers touches over at least size (in its own space), centred on its content,
    /// for a small picture that must still be easy to hit; its content size and drawing stay.
    void setTouchSize(const Size& size) { _touchSize = size; }
    const Size& getTouchSize() const { return _touchSize; }

    /// Plain defaults; use create (two-phase creation).
    MenuItem() = default;

protected:
    Callback _callback;
    Size _touchSize;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
