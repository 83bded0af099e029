// MenuImage: the game's push button, made from picture files; pressed, it shows its selected
// picture darkened to grey.
//
// DOES: build the normal, selected (tinted RGB 122, 122, 122) and disabled sprites from their
// paths and hand them to the engine's sprite item; call the callback with the item itself.
// DOES NOT: play sounds (the screens do in their callbacks) or tint the normal picture.
#pragma once

#include <string>

#include "engine/ui/MenuItemImage.h"

class MenuImage : public engine::MenuItemImage {
public:
    /// The pressed look's tint.
    static const engine::Color3B kPressedTint;

    /// A new autoreleased button without a disabled picture, or null when a picture is missing.
    static MenuImage* create(const std::string& normal, const std::string& selected, const Callback& callback);
    /// A new autoreleased button (an empty path: no such picture), or null when a given picture
    /// cannot be loaded.
    static MenuImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const Callback& callback);
    /// Builds the three sprites and initialises the item with them.
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const Callback& callback) override;

    MenuImage() = default;
    ~MenuImage() override = default;
};
