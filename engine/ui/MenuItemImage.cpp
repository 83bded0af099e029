/*
 * Turns up to three picture paths into sprites and gives them to the base class as the item's
 * looks, refusing the whole item if one of the named pictures fails to load.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    return createAutoreleased<MenuItemImage>(&MenuItemImage::initWithNormalImage, normal, selected, disabled, callback);
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const Callback& callback) {
    Node* looks[3] = {nullptr, nullptr, nullptr};
    const std::string* paths[3] = {&normal, &selected, &disabled};
    for (int i = 0; i < 3; ++i) {
        // An empty path leaves its slot null, which the base class accepts as an absent look.
        if (paths[i]->empty()) continue;
        looks[i] = Sprite::create(*paths[i]);
        if (!looks[i]) {
            // A button without its picture would be an invisible tap target; refuse it.
            log("MenuItemImage: cannot load %s", paths[i]->c_str());
            return false;
        }
    }
    // The base initialisation comes last, so a failed load returns before the item has any
    // children.
    return initWithNormalSprite(looks[0], looks[1], looks[2], callback);
}

}  // namespace engine
