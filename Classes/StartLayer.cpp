/*
 * Builds the chooser screen and turns its touches and keys into game state and scene changes. init
 * reads the screen size and the sound setting, then sets up the background with the sound switch
 * and, above it, a content layer with the choice buttons. A tap on a button stores its tag as the
 * chosen kind, moves the highlight and brings up the next button if there is none yet; that one
 * leads to the grill. The back key opens a dialog whose yes starts over at the home screen.
 */
#include "StartLayer.h"

#include <cstdio>

#include "BakeHotDog.h"
#include "BaseLayer.h"
#include "DataManager.h"
#include "GameSettings.h"
#include "HomeLayer.h"
#include "MenuImage.h"
#include "PopLayer.h"
#include "SceneFlow.h"
#include "SetPosition.h"
#include "SoundSwitch.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

namespace {

const char* const kButtonPicture = "UI/btn_catergory@2x.png";
const char* const kHighlightPicture = "UI/btn_catergory@2x_h.png";
const engine::Vec2 kCentre(0.5f, 0.5f);
// The grid's lower-left corner from the screen's centre: two button widths left, one and a
// half button heights down, so the six buttons stand centred.
const float kGridOffsetX = 396.f;
const float kGridOffsetY = 210.f;
const int kHighlightZ = 1;  // above the button's picture, below its icon
const int kIconZ = 10;

}  // namespace

engine::Scene* StartLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    StartLayer* layer = StartLayer::create();
    // If either part is missing the result is null, which SceneFlow takes as a reason to stay on
    // the running screen.
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0);
    return scene;
}

void StartLayer::onEnter() { Layer::onEnter(); }

void StartLayer::onExit() { Layer::onExit(); }

bool StartLayer::init() {
    if (!Layer::init()) return false;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    // Read before buildBackground, which creates the sound switch from this value.
    _muted = GameSettings::isSoundOff();
    _nextEnabled = true;
    listenToKeys();
    buildBackground();
    // Has to exist before initContent, which hangs the choice menu on it; z 10 keeps it over the
    // background at 0.
    _contentLayer = engine::Layer::create();
    _contentLayer->setPosition(0, 0);
    addChild(_contentLayer, 10);
    initContent();
    return true;
}

void StartLayer::listenToKeys() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void StartLayer::buildBackground() {
    BaseLayer* background = BaseLayer::create();
    background->setPosition(0, 0);
    addChild(background, 0);

    engine::Size onSize;
    // The call receives onSize to fill in, and the place below is worked out from it: one such
    // width from the left edge, one such height below the top. Without a switch the screen is
    // still built, just with no sound control.
    _soundToggle = SoundSwitch::create(_muted, [this](engine::Ref* sender) { menuSoundCallback(sender); }, &onSize);
    if (_soundToggle) {
        _G_SetPosition(_soundToggle, onSize.width, _visibleSize.height - onSize.height, kCentre, BorderNone, BorderNone);
        engine::Menu* menu = engine::Menu::create(_soundToggle);
        _G_SetPosition(menu, 0, 0, kCentre, BorderNone, BorderNone);
        background->addChild(menu, 10);
    }

    if (engine::Sprite* title = engine::Sprite::create("UI/chooseahotdog@2x.png")) {
        title->setPosition(_visibleSize.width / 2, _visibleSize.height / 4);
        background->addChild(title, 20);
    }
}

void StartLayer::initContent() {
    engine::Menu* choices = engine::Menu::create();
    _G_SetPosition(choices, _visibleSize.width / 2 - kGridOffsetX, _visibleSize.height / 2 - kGridOffsetY, kCentre,
                   BorderNone, BorderNone);
    _contentLayer->addChild(choices, 10);
    for (int i = 0; i < kKinds; ++i) {
        char iconPath[64];
        std::snprintf(iconPath, sizeof iconPath, "other/icon_hotdog/hotdog%d.png", i);
        engine::Sprite* icon = engine::Sprite::create(iconPath);
        MenuImage* button = MenuImage::create(kButtonPicture, kButtonPicture,
                                              [this](engine::Ref* sender) { menuChooseHotdogCallback(sender); });
        // A missing button leaves a gap: the places come from i, not from the number of buttons
        // added, so the others keep their places and tags. A missing icon only leaves its button
        // without one.
        if (!button) continue;
        engine::Size size = button->getContentSize();
        if (icon) {
            button->addChild(icon, kIconZ);
            icon->setPosition(size.width / 2, size.height / 2);
        }
        // menuChooseHotdogCallback stores this tag as the kind, so it must equal the number in the
        // icon's file name, 0 to 5.
        button->setTag(i);
        choices->addChild(button, 10);
        // Columns fill from left to right, and the second row stands above the first, as y grows
        // upwards. For i = 4, i % 3 and i / 3 are both 1: x is two button widths and y three
        // button heights from the menu's origin.
        button->setPosition(size.width * (i % 3 + 1), 1.5f * size.height * (i / 3 + 1));
    }
}

void StartLayer::menuChooseHotdogCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    DataManager::getInstance()->setHotdogIndex(button->getTag());
    // The old highlight goes before the pointer is overwritten, or it would stay on its button
    // with nothing left to remove it. If the new picture cannot be loaded the pointer becomes
    // null, but the choice is already stored.
    if (_highlight) _highlight->removeFromParent();
    _highlight = engine::Sprite::create(kHighlightPicture);
    if (_highlight) {
        _highlight->setPosition(_highlight->getContentSize().width / 2, _highlight->getContentSize().height / 2);
        button->addChild(_highlight, kHighlightZ);
    }
    // Tested on each choice: if the next button could not be made, the following choice tries
    // again, and once it exists no second one is added.
    if (!_nextItem) showNextButton();
}

void StartLayer::showNextButton() {
    _nextItem = MenuImage::create("UI/btn_next@2x.png", "UI/btn_next@2x.png",
                                  [this](engine::Ref* sender) { menuNextCallback(sender); });
    if (!_nextItem) return;
    _nextItem->setPosition(_visibleSize.width - _nextItem->getContentSize().width, _visibleSize.height / 4);
    engine::Menu* menu = engine::Menu::create(_nextItem);
    menu->setPosition(0, 0);
    _contentLayer->addChild(menu, 20);
}

void StartLayer::menuNextCallback(engine::Ref* sender) {
    if (!_nextEnabled) return;
    // Cleared before the scene change, so that a second tap during the move-in does not start
    // another one. The flag belongs to this layer; a new chooser starts with it set.
    _nextEnabled = false;
    DataManager::getInstance()->setIsBake(true);
    SceneFlow::replace(BakeHotDog::createScene(), SceneFlow::Move::FromLeft, 0.1f);
}

// Relies on one call for each flip of the switch: _muted starts from the stored setting in init
// and is only turned over here, not read again.
void StartLayer::menuSoundCallback(engine::Ref* sender) {
    _muted = !_muted;
    GameSettings::setSoundOff(_muted);
}

void StartLayer::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    // With a dialog already open, further back presses do nothing. Its no button removes it from
    // this layer, which frees the tag, so the key works again.
    if (code != engine::KeyCode::BACK || getChildByTag(kDialogTag)) return;
    PopLayer* dialog = PopLayer::create();
    if (!dialog) return;
    addChild(dialog, 100, kDialogTag);
    dialog->setContent("Do you want to start over with a new game?");
    // Captures nothing, so the action does not depend on this screen. The home scene is built only
    // when yes is pressed.
    dialog->setClickCallback([] { SceneFlow::startOver(HomeLayer::createScene()); });
}
