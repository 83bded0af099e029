/*
 * Builds the chooser in init and then reacts to taps and the back key. A tapped button's tag
 * travels as the chosen kind into DataManager, the highlight moves to that button, and the first
 * choice creates the next button. Next sets the bake flag and hands over to SceneFlow, guarded so
 * that it acts once. The sound switch works on a copy of the stored setting, read before the
 * switch is built, and writes each change back.
 */
#include "Classes/chooser/StartLayer.h"

#include <cstdio>

#include "Classes/widgets/BaseLayer.h"
#include "Classes/saved/DataManager.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/flow/Screen.h"
#include "Classes/widgets/SetPosition.h"
#include "Classes/widgets/SoundSwitch.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

namespace {

// These orders count among children of one parent. The sound switch and title normally sit inside
// the background at 0, so the content layer at 10 is drawn over both.
const int kBackgroundZ = 0;
const int kSoundMenuZ = 10;
const int kTitleZ = 20;
const int kContentZ = 10;
const int kChoiceMenuZ = 10;
const int kChoiceButtonZ = 10;
const int kIconZ = 10;
// Between the button's own picture and its icon.
const int kHighlightZ = 1;
const int kNextMenuZ = 20;
const int kDialogZ = 100;
const int kChoices = 6;
// Where the grid of buttons starts, measured from the middle of the screen.
const float kGridOffsetX = 396.f;
const float kGridOffsetY = 210.f;
const engine::Vec2 kCentre(0.5f, 0.5f);

const char* const kButtonPicture = "UI/btn_catergory@2x.png";
const char* const kHighlightPicture = "UI/btn_catergory@2x_h.png";
const char* const kNextPicture = "UI/btn_next@2x.png";

}  // namespace

void StartLayer::onEnter() { Layer::onEnter(); }

void StartLayer::onExit() { Layer::onExit(); }

bool StartLayer::init() {
    if (!Layer::init()) return false;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    // Has to be read before buildSoundSwitch, which shows this value, and menuSoundCallback later
    // flips it.
    _muted = GameSettings::isSoundOff();
    _nextEnabled = true;
    listenToKeys();

    BaseLayer* background = BaseLayer::create();
    if (background) {
        background->setPosition(0, 0);
        addChild(background, kBackgroundZ);
    }
    // Without the background layer the switch and the title still belong to the screen.
    engine::Node* backgroundParent = background ? static_cast<engine::Node*>(background) : this;
    buildSoundSwitch(backgroundParent);

    // Must exist before initContent, which adds the choice menu to it; the next button's menu
    // joins it later.
    _contentLayer = engine::Layer::create();
    _contentLayer->setPosition(0, 0);
    addChild(_contentLayer, kContentZ);

    if (engine::Sprite* title = engine::Sprite::create("UI/chooseahotdog@2x.png")) {
        title->setPosition(_visibleSize.width / 2, _visibleSize.height / 4);
        backgroundParent->addChild(title, kTitleZ);
    }

    initContent();
    return true;
}

void StartLayer::listenToKeys() {
    Screen::listenToKeys(this, [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); });
}

void StartLayer::buildSoundSwitch(engine::Node* parent) {
    // The switch first shows the state the player left it in.
    _soundToggle = Screen::addSoundSwitch(parent, kSoundMenuZ, _muted,
                                          [this](engine::Ref* sender) { menuSoundCallback(sender); }, "StartLayer");
}

// Lays the buttons out in steps of their own size from the menu's origin. Button 4 has column 4 %
// 3 + 1 = 2 and row 4 / 3 + 1 = 2, so it stands two widths across and 1.5 × 2 = 3 heights up.
// Because places come from the index, a skipped button leaves a gap and the others keep theirs.
void StartLayer::initContent() {
    engine::Menu* choices = engine::Menu::create();
    _G_SetPosition(choices, _visibleSize.width / 2 - kGridOffsetX, _visibleSize.height / 2 - kGridOffsetY, kCentre,
                   BorderNone, BorderNone);
    _contentLayer->addChild(choices, kChoiceMenuZ);

    for (int i = 0; i < kChoices; ++i) {
        char iconPath[64];
        std::snprintf(iconPath, sizeof iconPath, "other/icon_hotdog/hotdog%d.png", i);
        engine::Sprite* icon = engine::Sprite::create(iconPath);
        MenuImage* button = MenuImage::create(kButtonPicture, kButtonPicture,
                                              [this](engine::Ref* sender) { menuChooseHotdogCallback(sender); });
        if (!button) {
            // A choice without its button picture cannot be tapped; the other kinds still can.
            engine::log("StartLayer: no button for hot dog %d", i);
            continue;
        }
        const engine::Size size = button->getContentSize();
        // A missing icon leaves the button bare but still usable, since the choice depends on the
        // tag alone.
        if (icon) {
            icon->setPosition(size.width / 2, size.height / 2);
            button->addChild(icon, kIconZ);
        }
        // The tag is the kind, 0 to 5, that menuChooseHotdogCallback stores; changing the
        // numbering changes which hot dog is recorded.
        button->setTag(i);
        choices->addChild(button, kChoiceButtonZ);
        // Buttons 0 to 2 form the lower row, 3 to 5 the upper one, each left to right.
        button->setPosition(size.width * (i % 3 + 1), 1.5f * size.height * (i / 3 + 1));
    }
}

void StartLayer::menuChooseHotdogCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    DataManager::getInstance()->setHotdogIndex(button->getTag());

    // The old frame goes first, so at most one button is marked. Clearing the pointer matters when
    // the new frame cannot be created: getHighlight then returns null instead of a removed node.
    if (_highlight) {
        _highlight->removeFromParentAndCleanup(true);
        _highlight = nullptr;
    }
    if (engine::Sprite* highlight = engine::Sprite::create(kHighlightPicture)) {
        const engine::Size size = highlight->getContentSize();
        highlight->setPosition(size.width / 2, size.height / 2);
        // As a child of the button the frame needs only the button's own coordinates, and its
        // order of 1 keeps it beneath the icon at 10.
        button->addChild(highlight, kHighlightZ);
        _highlight = highlight;
    }

    // Later choices reuse the button made by the first. If its creation failed, the pointer is
    // still null and the next choice tries again.
    if (!_nextItem) {
        _nextItem = MenuImage::create(kNextPicture, kNextPicture, [this](engine::Ref* s) { menuNextCallback(s); });
        if (_nextItem) {
            _nextItem->setPosition(_visibleSize.width - _nextItem->getContentSize().width, _visibleSize.height / 4);
            engine::Menu* menu = engine::Menu::create(_nextItem);
            menu->setPosition(0, 0);
            _contentLayer->addChild(menu, kNextMenuZ);
        }
    }
}

void StartLayer::menuNextCallback(engine::Ref*) {
    if (!_nextEnabled) return;
    // Cleared before the scene change starts, so a second tap during it returns at the top; only
    // init sets it to true.
    _nextEnabled = false;
    // Set before leaving for the grill; the decoration screen clears the same flag when it goes
    // back to the campfire just to view it.
    DataManager::getInstance()->setIsBake(true);
    SceneFlow::go(SceneFlow::Way::ChooserNext);
}

void StartLayer::menuSoundCallback(engine::Ref*) {
    _muted = !_muted;
    GameSettings::setSoundOff(_muted);
}

void StartLayer::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    // Other keys get the base class's handling and nothing more.
    if (code != engine::KeyCode::BACK) return;
    // Home becomes the only scene: nothing underneath is ever shown again.
    Screen::askOnce(this, kDialogTag, kDialogZ, "Do you want to start over with a new game?",
                    [] { SceneFlow::go(SceneFlow::Way::ChooserStartOver); });
}
