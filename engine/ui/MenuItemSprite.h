// MenuItemSprite: a menu item whose looks are nodes: a normal one, a pressed (selected) one and
// a disabled one.
//
// DOES: hold the three nodes as children at the item's lower-left corner and show exactly one:
// the selected node while the item is pressed (the normal one when there is none), the disabled
// node while the item is disabled (the normal one when there is none), the normal node
// otherwise; take its content size from the normal node.
// DOES NOT: load pictures (MenuItemImage does) or tint anything itself.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

/// A menu item showing one of three nodes; any of them may be absent.
class MenuItemSprite : public MenuItem {
public:
    /// A new autoreleased item from the given nodes (they become its children), or null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    /// A new autoreleased item without a disabled look.
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    /// Two-phase initialisation with the three looks (any may be null) and the callback.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    /// Replaces the normal look; the item takes the new node's content size.
    void setNormalImage(Node* image);
    /// Replaces the pressed look.
    void setSelectedImage(Node* image);
    /// Replaces the disabled look.
    void setDisabledImage(Node* image);
    /// The normal look, or null.
    Node* getNormalImage() const { return _normal; }
    /// The pressed look, or null.
    Node* getSelectedImage() const { return _selectedImage; }
    /// The disabled look, or null.
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    /// Plain defaults; use create (two-phase creation).
    MenuItemSprite() = default;

protected:
    /// Shows the look that fits the current state and hides the others.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);

    Node* _normal = nullptr;         // children of this item; the tree holds them
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
