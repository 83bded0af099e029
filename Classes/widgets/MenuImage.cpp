#include "Classes/widgets/MenuImage.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

const engine::Color3B MenuImage::kPressedTint(122, 122, 122);

MenuImage* MenuImage::create(const std::string& normal, const std::string& selected, const Callback& callback) {
    return create(normal, selected, "", callback);
}

MenuImage* MenuImage::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const Callback& callback) {
    return engine::createAutoreleased<MenuImage>(&MenuImage::initWithNormalImage, normal, selected, disabled, callback);
}

namespace {

// A sprite of path, or null for an empty path; ok turns false when a given path cannot load.
engine::Sprite* spriteFor(const std::string& path, bool& ok) {
    if (path.empty()) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) {
        // An item without its picture would be an invisible tap target; refuse it.
        engine::log("MenuImage: cannot load %s", path.c_str());
        ok = false;
    }
    return sprite;
}

}  // namespace

bool MenuImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                    const std::string& disabled, const Callback& callback) {
    bool ok = true;
    engine::Sprite* normalSprite = spriteFor(normal, ok);
    engine::Sprite* selectedSprite = spriteFor(selected, ok);
    engine::Sprite* disabledSprite = spriteFor(disabled, ok);
    if (!ok) return false;
    if (selectedSprite) selectedSprite->setColor(kPressedTint);
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
}
