#include "PopLayer.h"

#include "DataManager.h"
#include "MenuImage.h"
#include "SetPosition.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"

const char* const PopLayer::kFont = "fonts/Helvetica_Rounded_LT_Black.ttf";

namespace {
const int kPanelZ = 10000;
const float kTextMargin = 20.f;    // the text box keeps this far from every panel edge
const float kButtonLift = 20.f;    // the buttons' lower edges stand this high above the panel's
}  // namespace

bool PopLayer::init() {
    if (!Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _panel = engine::Sprite::create("Pop_up/popup.png");
    if (!_panel) {
        // Without its panel the dialog would swallow every touch invisibly.
        engine::log("PopLayer: cannot load Pop_up/popup.png");
        return false;
    }
    _G_SetPosition(_panel, visible.width / 2, visible.height / 2, engine::Vec2(0.5f, 0.5f), BorderNone, BorderNone);
    addChild(_panel, kPanelZ);
    buildButtons();
    listenToEveryTouch();
    return true;
}

void PopLayer::onEnter() {
    Layer::onEnter();
    // A finger that was already on a button (or a grid cell, or anything else) beneath the
    // dialog when it opened must not act when it lifts under the question.
    engine::Director::getInstance()->getEventDispatcher()->cancelTouchesBeneath(this);
}

void PopLayer::buildButtons() {
    engine::Size panel = _panel->getContentSize();
    MenuImage* no = MenuImage::create("Pop_up/ui02_btn_no.png", "Pop_up/ui02_btn_no.png",
                                      [this](engine::Ref* sender) { menuNoCallback(sender); });
    MenuImage* yes = MenuImage::create("Pop_up/ui02_btn_yes.png", "Pop_up/ui02_btn_yes.png",
                                       [this](engine::Ref* sender) { menuYesCallback(sender); });
    if (no) {
        engine::Size size = no->getContentSize();
        _G_SetPosition(no, size.width, size.height / 2 + kButtonLift, engine::Vec2(0.5f, 0.5f), BorderNone,
                       BorderNone);
    }
    if (yes) {
        engine::Size size = yes->getContentSize();
        _G_SetPosition(yes, panel.width - size.width, size.height / 2 + kButtonLift, engine::Vec2(0.5f, 0.5f),
                       BorderNone, BorderNone);
    }
    engine::Menu* menu = engine::Menu::create(no, yes);
    menu->setPosition(0, 0);
    _panel->addChild(menu, 0);
}

void PopLayer::listenToEveryTouch() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PopLayer::setContent(const std::string& text) {
    engine::Size panel = _panel->getContentSize();
    // The box's sides are whole points, the fraction dropped.
    engine::Size box(static_cast<float>(static_cast<int>(panel.width - 2 * kTextMargin)),
                     static_cast<float>(static_cast<int>(panel.height - 2 * kTextMargin)));
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize, box, engine::TextHAlignment::LEFT,
                                                        engine::TextVAlignment::TOP);
    if (!label) return;
    _G_SetPosition(label, panel.width / 2, panel.height / 2, engine::Vec2(0.5f, 0.5f), BorderNone, BorderNone);
    _panel->addChild(label, 0);
}

void PopLayer::setClickCallback(const std::function<void()>& callback) { _clickCallback = callback; }

void PopLayer::menuNoCallback(engine::Ref* sender) {
    DataManager* state = DataManager::getInstance();
    state->setIsHadPop(true);
    if (!state->getIsResum()) {
        // The screen paused itself before it opened the dialog.
        if (engine::Node* parent = getParent()) parent->resume();
        state->setIsResum(true);
    }
    removeFromParentAndCleanup(true);
}

void PopLayer::menuYesCallback(engine::Ref* sender) {
    DataManager::getInstance()->setIsHadPop(true);
    if (!_clickCallback) return;
    // The action may remove this dialog; keep it alive until the call returns.
    retain();
    std::function<void()> action = _clickCallback;
    action();
    release();
}

bool PopLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void PopLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void PopLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
