/*
 * Runs a small cooking game in which a dragged fork decides whether a repeating timer advances.
 * init() builds the scene, then either puts a hot dog on the fork or, in view-only mode, shows the
 * next button at once. onTouchMoved() tests the fork's upper right corner against the flames and
 * starts, resumes or holds the timer, while bakeHotdog() advances _bakeStep and swaps the picture
 * on each tick. When the last step is reached, the fork swings away, oneMoerHotdog() resets the
 * step and the cycle begins again. _muted and _musicPending together decide whether music is
 * started, resumed or left silent.
 */
#include "BakeHotDog.h"

#include <algorithm>
#include <cstdio>

#include "DataManager.h"
#include "GameSettings.h"
#include "HomeLayer.h"
#include "MenuImage.h"
#include "PopLayer.h"
#include "SceneFlow.h"
#include "SetPosition.h"
#include "SoundSwitch.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

namespace {

const char* const kMusic = "Audios/cook.m4a";
const engine::Vec2 kCentre(0.5f, 0.5f);
// Ten frames of 0.1 s each give a flame loop of one second.
const int kFireFrames = 10;
const float kFireFrameSeconds = 0.1f;
const float kFireScale = 0.75f;
// The fork's z of 35 lies between the campfire (30) and the flames (40), so the hot dog passes in
// front of the wood and behind the fire, whatever order the sprites are added in.
const int kCampfireZ = 30;
const int kForkZ = 35;
const int kFireZ = 40;
// Time for each half of the swing. Both halves take 0.6 s, well inside one 2 s tick, so
// oneMoerHotdog() has reset the step before another tick could start a second swing.
const float kSwingSeconds = 0.3f;
// Margins of the flames' test area inside the unscaled flame picture: in from both sides,
// up from its bottom, and above its top.
const float kFireMarginSide = 10.f;
const float kFireMarginBottom = 50.f;
const float kFireMarginTop = 20.f;
// The biggest kind with pictures of every stage; kinds above it cook with its pictures.
const int kLastFullKind = 3;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

engine::Scene* BakeHotDog::createScene() {
    engine::Scene* scene = engine::Scene::create();
    BakeHotDog* layer = BakeHotDog::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0);
    return scene;
}

BakeHotDog::BakeHotDog()
    : _visibleSize(engine::Director::getInstance()->getVisibleSize()),
      _muted(GameSettings::isSoundOff()),
      _hotdogIndex(DataManager::getInstance()->getHotdogIndex()) {}

// The order matters: buildBackground() settles _musicPending before fire() may start the music,
// and addHotDog() must read _hotdogIndex before it is lowered at the end.
bool BakeHotDog::init() {
    if (!Layer::init()) return false;
    engine::log("1111111111111111bakehotdog init");
    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onKeyReleasedCallback(code, event);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
    buildBackground();
    _grillLayer = engine::Layer::create();
    _grillLayer->setPosition(0, 0);
    addChild(_grillLayer, 10);
    // While grilling, the next button is held back until bakeHotdog() reaches step 3; in view-only
    // mode there is no fork, so the button is there from the start.
    if (DataManager::getInstance()->getIsBake()) {
        addHotDog();
    } else {
        btnNext();
    }
    fire();
    // Kinds 4 and 5 start with their own raw picture and cook with the pictures of kind 3.
    _hotdogIndex = std::min(_hotdogIndex, kLastFullKind);
    return true;
}

void BakeHotDog::buildBackground() {
    engine::Layer* background = engine::Layer::create();
    background->setPosition(0, 0);
    addChild(background, 0);
    if (engine::Sprite* picture = engine::Sprite::create("UI/cook_background@2x.jpg")) {
        picture->setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
        background->addChild(picture, 0);
    }
    engine::Size onSize;
    _soundToggle = SoundSwitch::create(_muted, [this](engine::Ref* sender) { menuSoundCallback(sender); }, &onSize);
    if (!_muted) _musicPending = false;  // fire() starts the music
    if (!_soundToggle) return;
    // The offsets come from the switch's own size, so they follow the picture if it changes.
    _G_SetPosition(_soundToggle, onSize.width, _visibleSize.height - onSize.height, kCentre, BorderNone, BorderNone);
    engine::Menu* menu = engine::Menu::create(_soundToggle);
    menu->setPosition(0, 0);
    background->addChild(menu, 10);
}

void BakeHotDog::onEnter() {
    Layer::onEnter();
    engine::log("1111111111111111bakehotdog onenter");
}

void BakeHotDog::onExit() {
    engine::log("1111111111111111bakehotdog onexit");
    Layer::onExit();
}

// Used both by init() in view-only mode and by the timer at step 3. If the picture cannot be made,
// _nextItem stays null, which bakeHotdog() allows for.
void BakeHotDog::btnNext() {
    _nextItem = MenuImage::create("UI/btn_next@2x.png", "UI/btn_next@2x.png",
                                  [this](engine::Ref* sender) { menuNextCallback(sender); });
    if (!_nextItem) return;
    _nextItem->setPosition(_visibleSize.width - _nextItem->getContentSize().width, _visibleSize.height / 4);
    engine::Menu* menu = engine::Menu::create(_nextItem);
    menu->setPosition(0, 0);
    _grillLayer->addChild(menu, 10);
}

void BakeHotDog::fire() {
    engine::Animation* flames = engine::Animation::create();
    flames->setDelayPerUnit(kFireFrameSeconds);
    for (int i = 0; i < kFireFrames; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "other/fire/fire_%d.png", i);
        // A frame that cannot be made is left out, which shortens the loop instead of ending it.
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(path)) flames->addFrame(frame);
    }

    engine::Sprite* campfire = engine::Sprite::create("other/campfire.png");
    float campfireHeight = 0.f;
    if (campfire) {
        campfire->setPosition(2 * _visibleSize.width / 5, _visibleSize.height / 3);
        campfire->setScale(kFireScale);
        _grillLayer->addChild(campfire, kCampfireZ);
        campfireHeight = campfire->getContentSize().height;
    }

    _fireSprite = engine::Sprite::create("other/fire/fire_0.png");
    if (_fireSprite) {
        _fireSprite->setScale(kFireScale);
        // The height used is the campfire's unscaled one: a picture 300 high gives y = 300 / 3 * 2
        // - 50 = 150. Without a campfire picture the height is 0 and y becomes -50.
        _G_SetPosition(_fireSprite, _visibleSize.width / 2 - 50, campfireHeight / 3 * 2 - 50, kCentre, BorderNone,
                       BorderNone);
        _grillLayer->addChild(_fireSprite, kFireZ);
        _fireSprite->runAction(engine::RepeatForever::create(engine::Animate::create(flames)));
    }

    // When muted, nothing starts here and _musicPending stays true, so the first unmuting knows it
    // has to play the track rather than resume it.
    if (!_muted) audio()->playBackgroundMusic(kMusic, true);
}

void BakeHotDog::addHotDog() {
    _forkSprite = engine::Sprite::create("other/fork.png");
    // Without a fork there is no touch listener and no hot dog, so the timer is never scheduled;
    // the other methods test _forkSprite for this case.
    if (!_forkSprite) return;
    _forkSprite->setPosition(forkHomePosition());
    _grillLayer->addChild(_forkSprite, kForkZ);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touches, _forkSprite);

    putHotdogOnFork(_hotdogIndex, 0);
}

engine::Vec2 BakeHotDog::forkHomePosition() const {
    float width = _forkSprite ? _forkSprite->getContentSize().width : 0.f;
    return engine::Vec2(width / 2, _visibleSize.height / 2);
}

// The old sprite goes before the new one is made, so a missing picture leaves the fork empty and
// _hotdogSprite null, never dangling. Kind 2 at stage 3 reads
// "other/hotdog/hotdog2/hotdog2_3.png".
void BakeHotDog::putHotdogOnFork(int kind, int stage) {
    if (!_forkSprite) return;
    if (_hotdogSprite) {
        _hotdogSprite->removeFromParent();
        _hotdogSprite = nullptr;
    }
    char path[96];
    std::snprintf(path, sizeof path, "other/hotdog/hotdog%d/hotdog%d_%d.png", kind, kind, stage);
    _hotdogSprite = engine::Sprite::create(path);
    if (!_hotdogSprite) return;
    _hotdogSprite->setScale(kHotdogScale);
    engine::Size fork = _forkSprite->getContentSize();
    // The hot dog sits on the fork's upper right corner, where the tines are.
    _hotdogSprite->setPosition(fork.width - 5, fork.height);
    // As a child of the fork, the hot dog follows every drag and swing without being moved itself.
    _forkSprite->addChild(_hotdogSprite, 0);
}

// pause() also silences the listeners registered on this layer, so they are switched back on here;
// otherwise the back key would be dead whenever the fork is out of the flames. The timer stays
// held until onTouchMoved() calls resume().
void BakeHotDog::holdTimer() {
    pause();
    dispatcher()->resumeEventListenersForTarget(this);
}

// Works in the grill layer's coordinates, which the fork and flames share, and includes the edges.
// For a flame picture of 200 × 300 centred at (400, 300), x must lie in 310 to 490 and y in 200 to
// 470.
bool BakeHotDog::isInFire(const engine::Vec2& point) const {
    if (!_fireSprite) return false;
    engine::Vec2 f = _fireSprite->getPosition();
    float gw2 = _fireSprite->getContentSize().width / 2;
    float gh2 = _fireSprite->getContentSize().height / 2;
    return point.x >= f.x - gw2 + kFireMarginSide && point.x <= f.x + gw2 - kFireMarginSide &&
           point.y >= f.y - gh2 + kFireMarginBottom && point.y <= f.y + gh2 + kFireMarginTop;
}

void BakeHotDog::logFirePosition(const engine::Vec2& point) const {
    engine::Vec2 f = _fireSprite ? _fireSprite->getPosition() : engine::Vec2();
    engine::Size g = _fireSprite ? _fireSprite->getContentSize() : engine::Size();
    engine::log("fire : %f    %f    %f   %f   ; hotdog :   %f   %f ", f.x - g.width / 2, f.x + g.width / 2,
                f.y - g.height / 2, f.y + g.height / 2, point.x, point.y);
}

bool BakeHotDog::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_forkSprite) return false;
    // getBoundingBox() is given in the parent's coordinates, so the touch is converted to the same
    // space before the test.
    engine::Vec2 point = _forkSprite->getParent()->convertToNodeSpace(touch->getLocation());
    return _forkSprite->getBoundingBox().containsPoint(point);
}

// The fork moves by the finger's change in position, so it doesn't jump to centre itself under the
// touch. The timer is reconsidered only on a move: a fork held still, or let go, in the flames
// goes on cooking.
void BakeHotDog::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_forkSprite) return;
    const float fw2 = _forkSprite->getContentSize().width / 2;
    const float fh2 = _forkSprite->getContentSize().height / 2;
    engine::Vec2 at = _forkSprite->getPosition() + (touch->getLocation() - touch->getPreviousLocation());
    // Keeps the whole fork on screen: a fork 300 wide on a 960 wide screen has its centre held to
    // 150 to 810. std::clamp needs the lower bound not to exceed the upper, so the fork picture
    // must fit the visible area.
    at.x = std::clamp(at.x, fw2, _visibleSize.width - fw2);
    at.y = std::clamp(at.y, fh2, _visibleSize.height - fh2);
    const engine::Vec2 corner(at.x + fw2, at.y + fh2);
    if (isInFire(corner)) {
        // The timer is scheduled once in the screen's life; _bakeStarted is not cleared for a
        // fresh hot dog, and later entries into the flames only resume it.
        if (!_bakeStarted) {
            engine::log("begin");
            schedule(&BakeHotDog::bakeHotdog, kTickSeconds);
            _bakeStarted = true;
        } else {
            engine::log("resum");
            resume();
            logFirePosition(corner);
        }
    } else {
        logFirePosition(corner);
        // Below step 5, leaving the flames holds the cooking where it is. From step 5 on the hot
        // dog is already burnt, so the timer runs on wherever the fork is, to drop it and bring a
        // new one.
        if (_bakeStep < 5) {
            holdTimer();
            engine::log("pause");
        }
    }
    _forkSprite->setPosition(at);
}

void BakeHotDog::onTouchEnded(engine::Touch*, engine::Event*) {}

// _bakeStep is the stage the coming tick will show, not the one on screen. The first tick
// therefore shows stage 0 again, and the picture first changes on the second, to stage 1.
void BakeHotDog::bakeHotdog(float) {
    engine::log("1111111111111111111111111111111111");
    switch (_bakeStep) {
        case 0:
        case 1:
        case 2:
            putHotdogOnFork(_hotdogIndex, _bakeStep);
            ++_bakeStep;
            break;
        // Stage 3 is the done one. The button lasts until the next tick burns the hot dog, so the
        // child has one 2 s interval in the flames, or as long as they like once the fork is
        // pulled out.
        case 3:
            putHotdogOnFork(_hotdogIndex, _bakeStep);
            btnNext();
            _bakeStep = 4;
            break;
        case 4:
            putHotdogOnFork(_hotdogIndex, _bakeStep);
            // The pointer is cleared with the removal because getNextItem() and later ticks read
            // it.
            if (_nextItem) {
                _nextItem->removeFromParent();
                _nextItem = nullptr;
            }
            _bakeStep = 5;
            break;
        case 5:
            if (_hotdogSprite) {
                _hotdogSprite->removeFromParent();
                _hotdogSprite = nullptr;
            }
            _bakeStep = 6;
            break;
        default:
            if (!_forkSprite) break;
            // The fork goes to the upper left corner, is refilled there between the two moves, and
            // returns to its starting place, not to where the child left it.
            _forkSprite->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kSwingSeconds, engine::Vec2(0, _visibleSize.height)),
                 engine::CallFunc::create([this] { oneMoerHotdog(); }),
                 engine::MoveTo::create(kSwingSeconds, forkHomePosition())}));
            break;
    }
}

// _hotdogIndex has been lowered by now, so a screen opened with kind 5 gets its replacement from
// the pictures of kind 3. The timer is held even if the fork was last in the flames, until a drag
// brings it back in.
void BakeHotDog::oneMoerHotdog() {
    putHotdogOnFork(_hotdogIndex, 0);
    _bakeStep = 0;
    holdTimer();
}

void BakeHotDog::menuSoundCallback(engine::Ref*) {
    if (_muted) {
        _muted = false;
        // True only when the screen opened muted and no music has been started yet: there is
        // nothing to resume, so the track is played from its beginning.
        if (_musicPending) {
            audio()->playBackgroundMusic(kMusic, true);
            _musicPending = false;
        } else {
            audio()->resumeBackgroundMusic();
        }
    } else {
        _muted = true;
        audio()->pauseBackgroundMusic();
    }
    GameSettings::setSoundOff(_muted);
}

void BakeHotDog::menuNextCallback(engine::Ref*) {
    if (!_muted) audio()->playEffect("Audios/next.mp3", false, 1.0f, 0.0f, 1.0f);
    // The music is paused whichever way the press goes, even when it is ignored below.
    audio()->pauseBackgroundMusic();
    if (!DataManager::getInstance()->getIsBake()) {
        SceneFlow::pop();
        return;
    }
    if (!_nextEnabled) return;
    _nextEnabled = false;
    // The decoration screen arrives with its own change; until then the grill stays.
    engine::log("BakeHotDog: next pressed, the decoration screen is not part of this build yet");
}

void BakeHotDog::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    // The dialog's tag also serves as the guard against a second dialog when the back key is
    // released again.
    if (code != engine::KeyCode::BACK || getChildByTag(kDialogTag)) return;
    DataManager::getInstance()->setIsResum(false);
    PopLayer* dialog = PopLayer::create();
    if (!dialog) return;
    addChild(dialog, 100, kDialogTag);
    dialog->setContent("Do you want to start over with a new game?");
    // Unlike holdTimer(), this leaves the layer's listeners paused along with the timer while the
    // question is up.
    pause();
    // The callback captures nothing, so it does not depend on this layer while the scenes are
    // being changed.
    dialog->setClickCallback([] {
        engine::AudioEngine::getInstance()->stopBackgroundMusic();
        SceneFlow::startOver(HomeLayer::createScene());
    });
}
