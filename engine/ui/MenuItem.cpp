#include "engine/ui/MenuItem.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    return createAutoreleased<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove this item (or its screen) from the tree; keep both the item and
    // a copy of the callback alive until it returns.
    RefPtr<MenuItem> keep(this);
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    const float growX = std::max(0.f, _touchSize.width - size.width) / 2;
    const float growY = std::max(0.f, _touchSize.height - size.height) / 2;
    return Rect(-growX, -growY, size.width + 2 * growX, size.height + 2 * growY).containsPoint(local);
}

}  // namespace engine
