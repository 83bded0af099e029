/*
 * Keeps up to three nodes as children and shows the one that fits the item's state. Replacing a
 * look and changing the state both end in updateImagesVisibility, which works the choice out
 * afresh from the stored flags and nodes, so looks and states may be set in either order.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Create.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    return createAutoreleased<MenuItemSprite>(&MenuItemSprite::initWithNormalSprite, normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the node already in place must stop here, since going on would remove it with
    // cleanup and could free it before it is added again.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The looks cover the item's own rectangle, whatever anchor they were made with.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, 0);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // Without a normal node the item keeps the size it had.
    if (_normal) setContentSize(_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled outranks pressed: an item that is both shows its disabled node, or the normal one
    // if it has none, never the pressed one.
    Node* shown = _normal;
    if (!_enabled && _disabled) shown = _disabled;
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
