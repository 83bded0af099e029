#include "Classes/widgets/PopLayer.h"

#include "Classes/saved/DataManager.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/SetPosition.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

const char* const PopLayer::kFont = "fonts/Helvetica_Rounded_LT_Black.ttf";

namespace {
const int kPanelZ = 10000;
const float kTextMargin = 20.f;    // the text box keeps this far from every panel edge
const float kButtonLift = 20.f;    // the buttons' lower edges stand this high above the panel's

// The plain dialog shown when its pictures are missing: the pictures' sizes and main colours.
const engine::Size kPlainPanelSize(640.f, 400.f);
const float kPlainRimWidth = 8.f;
const engine::Color4B kPlainRim(236, 150, 40, 255);
const engine::Color4B kPlainFill(60, 90, 200, 255);
const engine::Size kPlainButtonSize(150.f, 80.f);
const engine::Color4B kPlainNo(220, 60, 60, 255);
const engine::Color4B kPlainYes(60, 170, 70, 255);

engine::Color4B pressed(const engine::Color4B& c) {
    // The same darkening as the picture buttons' pressed look (RGB 122 of 255).
    auto dim = [](uint8_t v) { return static_cast<uint8_t>(v * 122 / 255); };
    return engine::Color4B(dim(c.r), dim(c.g), dim(c.b), c.a);
}

// A coloured box with the answer written on it (the word is left out if the font is missing too).
engine::Node* plainButtonLook(const char* word, const engine::Color4B& colour) {
    engine::LayerColor* box = engine::LayerColor::create(colour, kPlainButtonSize.width, kPlainButtonSize.height);
    if (engine::Label* label = engine::Label::createWithTTF(word, PopLayer::kFont, PopLayer::kFontSize)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(kPlainButtonSize.width / 2, kPlainButtonSize.height / 2);
        box->addChild(label);
    }
    return box;
}

}  // namespace

bool PopLayer::init() {
    if (!Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _panel = makePanel();
    _G_SetPosition(_panel, visible.width / 2, visible.height / 2, engine::Vec2(0.5f, 0.5f), BorderNone, BorderNone);
    addChild(_panel, kPanelZ);
    buildButtons();
    listenToEveryTouch();
    return true;
}

engine::Sprite* PopLayer::makePanel() {
    if (engine::Sprite* panel = engine::Sprite::create("Pop_up/popup.png")) return panel;
    // Without a panel there would be no dialog at all, and a screen that answers the back key
    // with one would leave the child stuck: a plain panel of the picture's size stands in.
    engine::log("PopLayer: cannot load Pop_up/popup.png; showing a plain panel");
    engine::Sprite* panel = engine::Sprite::create();  // draws nothing itself; its children do
    panel->setContentSize(kPlainPanelSize);
    engine::LayerColor* rim = engine::LayerColor::create(kPlainRim, kPlainPanelSize.width, kPlainPanelSize.height);
    engine::LayerColor* fill = engine::LayerColor::create(kPlainFill, kPlainPanelSize.width - 2 * kPlainRimWidth,
                                                          kPlainPanelSize.height - 2 * kPlainRimWidth);
    fill->setPosition(kPlainRimWidth, kPlainRimWidth);
    panel->addChild(rim, -2);
    panel->addChild(fill, -1);
    return panel;
}

engine::MenuItem* PopLayer::makeButton(const char* picture, const char* word, const engine::Color4B& colour,
                                       const engine::MenuItem::Callback& callback) {
    if (MenuImage* button = MenuImage::create(picture, picture, callback)) return button;
    engine::log("PopLayer: cannot load %s; showing a plain %s button", picture, word);
    return engine::MenuItemSprite::create(plainButtonLook(word, colour), plainButtonLook(word, pressed(colour)),
                                          callback);
}

void PopLayer::onEnter() {
    Layer::onEnter();
    // A finger that was already on a button (or a grid cell, or anything else) beneath the
    // dialog when it opened must not act when it lifts under the question.
    engine::Director::getInstance()->getEventDispatcher()->cancelTouchesBeneath(this);
}

void PopLayer::buildButtons() {
    engine::Size panel = _panel->getContentSize();
    engine::MenuItem* no = makeButton("Pop_up/ui02_btn_no.png", "No", kPlainNo,
                                      [this](engine::Ref* sender) { menuNoCallback(sender); });
    engine::MenuItem* yes = makeButton("Pop_up/ui02_btn_yes.png", "Yes", kPlainYes,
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
