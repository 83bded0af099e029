#include "Classes/home/HomeLayer.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Classes/saved/DataManager.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/flow/Screen.h"
#include "Classes/widgets/SetPosition.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "Classes/module/Analytics.h"
#include "Classes/module/CFSystemFunction.h"

namespace {

const int kBackgroundZ = 0;
const int kMenuZ = 10;
const int kExitDialogZ = 100;
const int kLoadingZ = 200;
const int kLoadingActionTag = 200;
const engine::Vec2 kCentre(0.5f, 0.5f);
const char* const kLoadingPicture = "loading/loading_1136x768.jpg";
// The background and the buttons come with the second frame, under the loading picture: a
// timer scheduled while the screen enters counts the first frame too.
const float kUnderLoadingDelay = 2.f / 60.f;

}  // namespace

bool HomeLayer::init() {
    if (!Layer::init()) return false;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    listenToKeys();
    // Under the loading picture neither the background nor the buttons show: they are decoded
    // after the first frame, which then comes sooner (see onEnter). The loading picture itself
    // decodes from now on, beside the rest of the start-up.
    if (DataManager::getInstance()->getIsLoadingShown()) buildUnderLoading();
    else engine::TextureCache::getInstance()->decodeAheadCentre(kLoadingPicture, _visibleSize);
    return true;
}

void HomeLayer::listenToKeys() {
    Screen::listenToKeys(this, [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallback(code, event); });
}

void HomeLayer::buildUnderLoading() {
    buildBackground();
    buildButtons();
}

void HomeLayer::buildBackground() {
    // Made for every shape of screen, the picture is larger than this one: only what shows is
    // decoded.
    engine::Sprite* background = engine::Sprite::createCentredPart("UI/startPage 1136x768.jpg", _visibleSize);
    if (!background) return;
    _G_SetPosition(background, _visibleSize.width / 2, _visibleSize.height / 2, kCentre, BorderNone, BorderNone);
    addChild(background, kBackgroundZ);
}

void HomeLayer::buildButtons() {
    const float w = _visibleSize.width;
    MenuImage* start = MenuImage::create("UI/btn_start@2x.png", "UI/btn_start@2x.png",
                                         [this](engine::Ref* sender) { menuStartCallback(sender); });
    if (start) start->setPosition(w / 2, 1.5f * start->getContentSize().height);

    MenuImage* favourites = MenuImage::create("UI/btn_myfav@2x.png", "UI/btn_myfav@2x.png",
                                              [this](engine::Ref* sender) { menuFavoriteCallback(sender); });
    if (favourites) {
        engine::Size size = favourites->getContentSize();
        favourites->setPosition(size.width, 2.5f * size.height);
    }

    MenuImage* moreGames = MenuImage::create("UI/btn_moregames@2x.png", "UI/btn_moregames@2x.png",
                                             [this](engine::Ref* sender) { menuMoreGameCallback(sender); });
    if (moreGames) {
        engine::Size size = moreGames->getContentSize();
        moreGames->setPosition(w - size.width, 2.5f * size.height);
    }

    // A button whose picture is missing is left out; the others still work.
    engine::Menu* menu = engine::Menu::create(start, favourites, moreGames);
    if (!menu) return;
    _G_SetPosition(menu, 0, 0, kCentre, BorderNone, BorderNone);
    addChild(menu, kMenuZ);
}

void HomeLayer::onEnter() {
    Layer::onEnter();
    // The loading picture shows on the first appearance of a run only.
    DataManager* state = DataManager::getInstance();
    if (!state->getIsLoadingShown()) {
        state->setIsLoadingShown(true);
        loadingPage();
        scheduleOnce([this](float) { buildUnderLoading(); }, kUnderLoadingDelay, "underLoading");
    }
}

void HomeLayer::onExit() {
    dropLoadingTimer();
    Layer::onExit();
}

void HomeLayer::onExitTransitionDidStart() {
    // The outgoing screen still runs its actions while the next one moves in; the news blast
    // belongs to a home screen that is still there.
    dropLoadingTimer();
    Layer::onExitTransitionDidStart();
}

void HomeLayer::dropLoadingTimer() { stopActionByTag(kLoadingActionTag); }

void HomeLayer::loadingPage() {
    _loading = engine::Sprite::createCentredPart(kLoadingPicture, _visibleSize);
    if (_loading) {
        _G_SetPosition(_loading, _visibleSize.width / 2, _visibleSize.height / 2, kCentre, BorderNone, BorderNone);
        addChild(_loading, kLoadingZ);
    }
    // The callback only runs while the layer lives: leaving the screen early stops it.
    engine::Action* timer = engine::Sequence::create(
        {engine::DelayTime::create(kLoadingSeconds), engine::CallFunc::create([this] { finishLoadingPage(); })});
    timer->setTag(kLoadingActionTag);
    runAction(timer);
}

void HomeLayer::finishLoadingPage() {
    if (_loading) {
        removeChild(_loading, true);
        _loading = nullptr;
        // Shown once a run: its picture need not wait for the next screen to be let go.
        engine::TextureCache::getInstance()->removeUnusedTextures();
    }
    CFSystemFunction().showNewsBlast(NewsBlastModeDefault);
}

void HomeLayer::endLoadingPageEarly() {
    if (!getActionByTag(kLoadingActionTag)) return;
    dropLoadingTimer();
    finishLoadingPage();
}

void HomeLayer::menuStartCallback(engine::Ref* sender) {
    if (!GameSettings::isSoundOff()) engine::AudioEngine::getInstance()->playEffect("Audios/start.mp3", false, 1.0f, 0.0f, 1.0f);
    SceneFlow::go(SceneFlow::Way::Start);
}

void HomeLayer::menuFavoriteCallback(engine::Ref* sender) {
    SceneFlow::go(SceneFlow::Way::Favourites);
}

void HomeLayer::menuMoreGameCallback(engine::Ref* sender) { CFSystemFunction().showMoreGame(); }

void HomeLayer::onKeyReleasedCallback(engine::KeyCode code, engine::Event* event) {
    Layer::onKeyReleased(code, event);
    if (code != engine::KeyCode::BACK || getChildByTag(kExitDialogTag)) return;
    // The question opens beneath the loading picture's z-order: a child must see what they
    // answer, so the loading ends first, as its timer would have ended it.
    endLoadingPageEarly();
    Screen::askOnce(this, kExitDialogTag, kExitDialogZ, " Are you sure you want to exit the game?", [] { exitGame(); });
}

void HomeLayer::exitGame() {
    CFSystemFunction().endAnalytics();
    Analytics::getInstance()->endSession();
    // Settings already set must not be lost with the process; nothing else is saved.
    engine::SettingsStore::getInstance()->flush();
    // The host's machine-readable lines and the log must reach their readers before the end.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}
