// MenuItemImage: a menu item whose three looks are pictures loaded from files.
//
// DOES: make a sprite of each non-empty path (normal, selected, disabled) and hand them to
// MenuItemSprite. initWithNormalImage is virtual so that a game button can build its own
// sprites from the same paths (a tinted pressed look, say) and pass them to
// initWithNormalSprite instead.
// DOES NOT: tint or otherwise change the pictures.
#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

/// A menu item made from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    /// A new autoreleased item from normal and selected pictures, or null when a given
    /// picture cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback = nullptr);
    /// The same with a disabled picture (empty path: none).
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Callback& callback);
    /// Builds a sprite of each non-empty path and initialises the item with them; false (logged)
    /// when a given picture cannot be loaded.
    virtual bool initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback);

    /// Plain defaults; use create (two-phase creation).
    MenuItemImage() = default;
};

}  // namespace engine
