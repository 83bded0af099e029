#include "Classes/grill/BakeHotDog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/base/Pictures.h"
#include "Classes/saved/DataManager.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/base/Markers.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/flow/Screen.h"
#include "Classes/widgets/SetPosition.h"
#include "Classes/grill/Sizzle.h"
#include "Classes/widgets/SoundSwitch.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

namespace {

const int kBackgroundZ = 0;
const int kSoundMenuZ = 10;
const int kGrillLayerZ = 10;
const int kNextMenuZ = 10;
const int kCampfireZ = 30;
const int kForkZ = 35;
const int kFireZ = 40;
const int kSizzleZ = 45;
const int kDialogZ = 100;

const char* const kMusic = "Audios/cook.m4a";
const char* const kNextEffect = "Audios/next.mp3";
const char* const kNextPicture = "UI/btn_next@2x.png";
const char* const kSteamPicture = "other/steam.png";
const char* const kSmokePicture = "other/smoke.png";

const int kFlameFrames = 10;
const float kFlameFrameSeconds = 0.1f;
const float kSwingSeconds = 0.3f;

// The in-fire margins: the hot dog must be 10 in from either side of the flame picture, at
// least 50 above its bottom and at most 20 above its top.
const float kFireMarginSide = 10.f;
const float kFireMarginBottom = 50.f;
const float kFireMarginTop = 20.f;

// Kinds 4 and 5 have a raw picture of their own and cook like kind 3.
const int kLastCookingKind = 3;


const engine::Vec2 kCentre(0.5f, 0.5f);

std::string hotdogPicture(int kind, int stage) {
    char path[64];
    std::snprintf(path, sizeof path, "other/hotdog/hotdog%d/hotdog%d_%d.png", kind, kind, stage);
    return path;
}

}  // namespace

BakeHotDog::BakeHotDog()
    : _visibleSize(engine::Director::getInstance()->getVisibleSize()),
      _muted(GameSettings::isSoundOff()),
      _hotdogIndex(DataManager::getInstance()->getHotdogIndex()) {}

engine::Vec2 BakeHotDog::forkHome() const {
    const float forkWidth = _forkSprite ? _forkSprite->getContentSize().width : 0.f;
    return engine::Vec2(forkWidth / 2, _visibleSize.height / 2);
}

bool BakeHotDog::init() {
    if (!Layer::init()) return false;
    Markers::log(Marker::GrillBuilt);
    const float w = _visibleSize.width, h = _visibleSize.height;

    _keyListener = Screen::listenToKeys(
        this, [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); });

    engine::Layer* background = engine::Layer::create();
    background->setPosition(0, 0);
    addChild(background, kBackgroundZ);
    // Only the part of the picture this screen shows is decoded (it is made for every shape).
    if (engine::Sprite* picture = engine::Sprite::createCentredPart("UI/cook_background@2x.jpg", _visibleSize)) {
        picture->setPosition(w / 2, h / 2);
        background->addChild(picture, 0);
    }

    // The switch first shows the current state.
    _soundToggle = Screen::addSoundSwitch(background, kSoundMenuZ, _muted,
                                          [this](engine::Ref* sender) { menuSoundCallback(sender); }, "BakeHotDog");
    // fire() starts the music at once when sound is on.
    if (!_muted) _musicPending = false;

    _grillLayer = engine::Layer::create();
    _grillLayer->setPosition(0, 0);
    addChild(_grillLayer, kGrillLayerZ);

    if (DataManager::getInstance()->getIsBake())
        addHotDog();
    else
        btnNext();
    fire();
    // Only now: the first raw hot dog of kinds 4 and 5 came from their own folders.
    _hotdogIndex = std::min(_hotdogIndex, kLastCookingKind);
    // The decoration screen comes next: its categories' pictures are wanted soon.
    DecorationCatalogue::askAhead();
    return true;
}

void BakeHotDog::onEnter() {
    Layer::onEnter();
    Markers::log(Marker::GrillEnters);
}

void BakeHotDog::onExit() {
    Markers::log(Marker::GrillLeaves);
    Layer::onExit();
}

void BakeHotDog::btnNext() {
    _nextItem = MenuImage::create(kNextPicture, kNextPicture, [this](engine::Ref* sender) { menuNextCallback(sender); });
    if (!_nextItem) {
        engine::log("BakeHotDog: no next button without %s", kNextPicture);
        return;
    }
    _nextItem->setPosition(_visibleSize.width - _nextItem->getContentSize().width, _visibleSize.height / 4);
    engine::Menu* menu = engine::Menu::create(_nextItem);
    menu->setPosition(0, 0);
    _grillLayer->addChild(menu, kNextMenuZ);
    // Next leads to the decoration screen (or back to it): its pictures decode meanwhile.
    SceneFlow::prepare(SceneFlow::Way::GrillNext);
}

void BakeHotDog::fire() {
    const float w = _visibleSize.width, h = _visibleSize.height;
    engine::Vector<engine::Ref> frames;
    for (int i = 0; i < kFlameFrames; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "other/fire/fire_%d.png", i);
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(path)) frames.pushBack(frame);
    }

    // The flames and the logs stand on one x (each picture has its drawing in its middle), so the
    // fire burns on its logs at every screen shape.
    const float fireX = w / 2 - 50;
    float campfireHeight = 0.f;
    if (engine::Sprite* campfire = engine::Sprite::create("other/campfire.png")) {
        campfire->setPosition(fireX, h / 3);
        campfire->setScale(kFireScale);
        _grillLayer->addChild(campfire, kCampfireZ);
        campfireHeight = campfire->getContentSize().height;
    }

    _fireSprite = engine::Sprite::create("other/fire/fire_0.png");
    if (_fireSprite) {
        _fireSprite->setScale(kFireScale);
        _G_SetPosition(_fireSprite, fireX, campfireHeight / 3 * 2 - 50, kCentre, BorderNone, BorderNone);
        _grillLayer->addChild(_fireSprite, kFireZ);
        if (!frames.empty()) {
            engine::Animation* animation = engine::Animation::create(frames, kFlameFrameSeconds);
            _fireSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    } else {
        engine::log("BakeHotDog: no flames; the hot dog cannot be grilled");
    }

    if (!_muted) engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
}

void BakeHotDog::addHotDog() {
    _forkSprite = engine::Sprite::create("other/fork.png");
    if (!_forkSprite) {
        engine::log("BakeHotDog: no fork; nothing to grill");
        return;
    }
    _forkSprite->setPosition(forkHome());
    _grillLayer->addChild(_forkSprite, kForkZ);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                 _forkSprite);
    // Over the flames, so the first puff shows the moment the hot dog is in them.
    for (Sizzle** sizzle : {&_steam, &_smoke}) {
        *sizzle = Sizzle::create(sizzle == &_steam ? kSteamPicture : kSmokePicture);
        if (*sizzle) _grillLayer->addChild(*sizzle, kSizzleZ);
    }
    putOnFork(_hotdogIndex, 0);
}

engine::Vec2 BakeHotDog::hotdogPlace(const engine::Vec2& forkPosition) const {
    const engine::Size fork = _forkSprite->getContentSize();
    return forkPosition + engine::Vec2(fork.width / 2 - 5, fork.height / 2);
}

void BakeHotDog::followFork(const engine::Vec2& forkPosition) {
    const engine::Vec2 place = hotdogPlace(forkPosition);
    if (_steam) _steam->setPosition(place);
    if (_smoke) _smoke->setPosition(place);
}

void BakeHotDog::setSteaming(bool on) {
    if (_steam) _steam->setOn(on);
}

void BakeHotDog::setSmoking(bool on) {
    if (_smoke) _smoke->setOn(on);
}

void BakeHotDog::putOnFork(int kind, int stage) {
    if (!_forkSprite) return;
    const std::string path = hotdogPicture(kind, stage);
    takeHotdogOff(path);
    _hotdogSprite = engine::Sprite::create(path);
    if (!_hotdogSprite) {
        // The fork stays empty for this stage; the grill goes on.
        engine::log("BakeHotDog: no picture %s", path.c_str());
        return;
    }
    _hotdogSprite->setScale(kHotdogScale);
    const engine::Size fork = _forkSprite->getContentSize();
    _hotdogSprite->setPosition(fork.width - 5, fork.height);
    _forkSprite->addChild(_hotdogSprite, 0);
}

void BakeHotDog::takeHotdogOff(const std::string& next) {
    if (!_hotdogSprite) return;
    const std::string earlier = _hotdogSprite->getFilePath();
    _hotdogSprite->removeFromParentAndCleanup(true);
    _hotdogSprite = nullptr;
    // A stage is not shown again for this hot dog; a fresh one after a burn loads its pictures
    // again, one a tick, as the first one did.
    if (earlier != next) Pictures::letGo(earlier);
}

bool BakeHotDog::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_forkSprite) return false;
    const engine::Vec2 point = _grillLayer->convertToNodeSpace(touch->getLocation());
    return _forkSprite->getBoundingBox().containsPoint(point);
}

bool BakeHotDog::isInFire(const engine::Vec2& point) const {
    if (!_fireSprite) return false;
    const engine::Vec2 f = _fireSprite->getPosition();
    const engine::Size g = _fireSprite->getContentSize();
    const float gw2 = g.width / 2, gh2 = g.height / 2;
    return point.x >= f.x - gw2 + kFireMarginSide && point.x <= f.x + gw2 - kFireMarginSide &&
           point.y >= f.y - gh2 + kFireMarginBottom && point.y <= f.y + gh2 + kFireMarginTop;
}

void BakeHotDog::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_forkSprite) return;
    // A finger that was on the fork when the back key opened the question must neither move the
    // fork nor start the grill behind the dialog.
    if (getChildByTag(kDialogTag)) return;

    const engine::Size fork = _forkSprite->getContentSize();
    const float fw2 = fork.width / 2, fh2 = fork.height / 2;
    engine::Vec2 position = _forkSprite->getPosition() + (touch->getLocation() - touch->getPreviousLocation());
    position.x = std::max(fw2, std::min(position.x, _visibleSize.width - fw2));
    position.y = std::max(fh2, std::min(position.y, _visibleSize.height - fh2));

    // The hot dog sits on the fork's upper right corner.
    const engine::Vec2 test(position.x + fw2, position.y + fh2);
    engine::Vec2 f;
    engine::Size g;
    if (_fireSprite) {
        f = _fireSprite->getPosition();
        g = _fireSprite->getContentSize();
    }
    auto logPosition = [&] {
        engine::logDetail("fire : %f    %f    %f   %f   ; hotdog :   %f   %f ", f.x - g.width / 2, f.x + g.width / 2,
                    f.y - g.height / 2, f.y + g.height / 2, test.x, test.y);
    };

    followFork(position);
    if (isInFire(test)) {
        // It sizzles from the moment it is in the flames, until it burns.
        setSteaming(_bakeStep <= kStepBurnt);
        if (!_bakeStarted) {
            engine::logDetail("begin");
            // An earlier move beside the fire may have paused this layer, and a timer scheduled
            // on a paused layer would wait for the next move: the first tick is due in 2 s.
            resume();
            schedule(&BakeHotDog::bakeHotdog, kTickSeconds);
            _bakeStarted = true;
        } else {
            Markers::log(Marker::GrillResumes);
            resume();
            logPosition();
        }
    } else {
        logPosition();
        setSteaming(false);
        // Once the hot dog has burnt it falls away and comes back fresh wherever the fork is.
        if (_bakeStep < kStepFallen) {
            freezeGrill();
            engine::logDetail("pause");
        }
    }
    _forkSprite->setPosition(position);
}

void BakeHotDog::onTouchEnded(engine::Touch*, engine::Event*) {}

void BakeHotDog::freezeGrill() {
    pause();
    // Pausing the layer deafened its listeners too; the back key must keep working.
    engine::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void BakeHotDog::bakeHotdog(float) {
    Markers::log(Marker::GrillTick);
    if (_bakeStep <= kStepBurnt) {
        putOnFork(_hotdogIndex, _bakeStep);
        if (_bakeStep == kStepDone) {
            btnNext();
        } else if (_bakeStep == kStepBurnt) {
            // It smokes, so the child sees why it goes, and its next button with it.
            setSteaming(false);
            setSmoking(true);
            if (_nextItem) {
                // The button's menu holds nothing else; it goes with it.
                engine::Node* menu = _nextItem->getParent();
                _nextItem->removeFromParentAndCleanup(true);
                if (menu) menu->removeFromParentAndCleanup(true);
                _nextItem = nullptr;
            }
        }
        ++_bakeStep;
    } else if (_bakeStep == kStepFallen) {
        setSmoking(false);
        takeHotdogOff(std::string());
        ++_bakeStep;
    } else if (_bakeStep == kStepSwing && _forkSprite) {
        const engine::Vec2 home = forkHome();
        _forkSprite->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kSwingSeconds, engine::Vec2(0, _visibleSize.height)),
             engine::CallFunc::create([this] { oneMoerHotdog(); }), engine::MoveTo::create(kSwingSeconds, home)}));
    }
}

void BakeHotDog::oneMoerHotdog() {
    setSteaming(false);
    putOnFork(_hotdogIndex, 0);
    _bakeStep = 0;
    freezeGrill();
}

void BakeHotDog::menuNextCallback(engine::Ref*) {
    if (!_muted) engine::AudioEngine::getInstance()->playEffect(kNextEffect, false, 1.0f, 0.0f, 1.0f);
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    // One scene change per grill: a second quick press must not pop or replace again.
    if (!_nextEnabled) return;
    _nextEnabled = false;
    if (!DataManager::getInstance()->getIsBake()) {
        SceneFlow::go(SceneFlow::Way::CampfireNext);
        return;
    }
    SceneFlow::go(SceneFlow::Way::GrillNext);
}

void BakeHotDog::menuSoundCallback(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (_muted) {
        _muted = false;
        if (_musicPending) {
            // Sound was off when the grill began: the music starts now, from its beginning.
            audio->playBackgroundMusic(kMusic, true);
            _musicPending = false;
        } else {
            audio->resumeBackgroundMusic();
        }
    } else {
        _muted = true;
        audio->pauseBackgroundMusic();
    }
    GameSettings::setSoundOff(_muted);
}

void BakeHotDog::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    if (code != engine::KeyCode::BACK || getChildByTag(kDialogTag)) return;
    DataManager::getInstance()->setIsResum(false);
    PopLayer* dialog = Screen::askOnce(this, kDialogTag, kDialogZ, "Do you want to start over with a new game?", [] {
        engine::AudioEngine::getInstance()->stopBackgroundMusic();
        SceneFlow::go(SceneFlow::Way::GrillStartOver);
    });
    if (!dialog) return;
    // Timer, actions and the back key rest until the question is answered.
    pause();
}
