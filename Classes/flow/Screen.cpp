/*
 * Helpers that attach shared parts to a node the caller passes in: a key listener, a question
 * dialog, a sound switch. They store nothing themselves; the parent's child list is what shows
 * whether a question is open.
 */
#include "Classes/flow/Screen.h"

#include "Classes/widgets/PopLayer.h"
#include "Classes/widgets/SetPosition.h"
#include "Classes/widgets/SoundSwitch.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

engine::EventListenerKeyboard* Screen::listenToKeys(engine::Node* owner, KeyHandler onReleased) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = std::move(onReleased);
    // Each call adds another listener, so calling twice for one owner would handle every key
    // release twice.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, owner);
    return keys;
}

PopLayer* Screen::askOnce(engine::Node* parent, int tag, int z, const std::string& text,
                          std::function<void()> onYes) {
    // The tag doubles as the open flag, so it must be unique among parent's children; on a repeat
    // the new onYes is dropped.
    if (parent->getChildByTag(tag)) return nullptr;
    PopLayer* dialog = PopLayer::create();
    if (!dialog) return nullptr;
    parent->addChild(dialog, z, tag);
    dialog->setContent(text);
    dialog->setClickCallback(std::move(onYes));
    return dialog;
}

engine::MenuItemToggle* Screen::addSoundSwitch(engine::Node* parent, int z, bool muted,
                                               const engine::MenuItem::Callback& onToggle,
                                               const char* screenName) {
    engine::Size onSize;
    engine::MenuItemToggle* toggle = SoundSwitch::create(muted, onToggle, &onSize);
    if (!toggle) {
        engine::log("%s: the sound switch's pictures are missing; no switch", screenName);
        return nullptr;
    }
    const engine::Vec2 centre(0.5f, 0.5f);
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    // An 80 by 60 on-picture under a visible height of 640 puts the centre at (80, 580).
    _G_SetPosition(toggle, onSize.width, top - onSize.height, centre, BorderNone, BorderNone);
    engine::Menu* menu = engine::Menu::create(toggle);
    // At the parent's origin the menu adds no offset to the toggle's position.
    _G_SetPosition(menu, 0, 0, centre, BorderNone, BorderNone);
    parent->addChild(menu, z);
    return toggle;
}

