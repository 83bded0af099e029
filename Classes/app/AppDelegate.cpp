#include "Classes/app/AppDelegate.h"

#include "Classes/saved/DataManager.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/app/Screens.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

engine::Size AppDelegate::designSizeFor(const engine::Size& framePixels) {
    float sx = framePixels.width / kDesignWidth;
    float sy = framePixels.height / kDesignHeight;
    float scale = sx > sy ? sy : sx;
    return engine::Size(framePixels.width / scale, framePixels.height / scale);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (!view) {
        view = engine::View::create(engine::Size(1136.f, 640.f));
        director->setView(view);
    }
    engine::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // A launch starts a run: the loading picture shows again and the captures count from 0.
    DataManager::getInstance()->startRun();
    // Before any screen reads "fileNumb": a settings file that was lost must not hand out the
    // numbers of favourites still on disk.
    StoredPictures::keepFileNumbAboveFavourites();
    SceneFlow::useScreens(Screens::all());
    engine::Scene* home = SceneFlow::sceneFor(SceneFlow::kFirst);
    if (!home) {
        engine::log("AppDelegate: the home screen could not be built");
        return false;
    }
    director->runWithScene(home);
    return true;
}

void AppDelegate::applicationDidResizeFrame(const engine::Size& pixels) {
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Size design = view->getDesignResolutionSize();
    // The start-up rule gives the frame's own shape, where showing all and filling all agree;
    // for any other shape, showing all keeps every button of the running screen on it.
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    engine::logDetail("window: frame %.0fx%.0f shows the design area %.0fx%.0f", pixels.width, pixels.height,
                design.width, design.height);
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::logDetail("%s : %s", __func__, "");
}
