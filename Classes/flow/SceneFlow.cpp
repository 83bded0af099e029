#include "Classes/flow/SceneFlow.h"

#include "Classes/base/PictureSupply.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionMoveInL.h"
#include "engine/transitions/TransitionMoveInR.h"

namespace {

constexpr bool routeInOrder() {
    for (std::size_t i = 0; i < SceneFlow::kWays; ++i)
        if (static_cast<std::size_t>(SceneFlow::kRoute[i].way) != i) return false;
    return true;
}
static_assert(SceneFlow::kWays == static_cast<std::size_t>(SceneFlow::Way::GalleryBackKey) + 1 && routeInOrder(),
              "kRoute: one line a way, in the order of SceneFlow::Way");

// The application's table of screens (useScreens), null until it is handed over.
const SceneFlow::ScreenKind* g_screens = nullptr;

const SceneFlow::ScreenKind* screen(SceneFlow::Stop stop) {
    ENGINE_CHECK_RETURN(g_screens != nullptr, nullptr, "SceneFlow: no screens yet (the application hands them over at launch)");
    return &g_screens[static_cast<std::size_t>(stop)];
}

engine::Scene* withMove(engine::Scene* scene, SceneFlow::Move move, float seconds) {
    switch (move) {
        case SceneFlow::Move::FromLeft: return engine::TransitionMoveInL::create(seconds, scene);
        case SceneFlow::Move::FromRight: return engine::TransitionMoveInR::create(seconds, scene);
        case SceneFlow::Move::None: break;
    }
    return scene;
}

constexpr const char* kHeldWayTimer = "SceneFlow.heldWay";

bool present(engine::Scene* scene, const char* what) {
    if (scene) return true;
    // A screen whose pictures cannot be loaded gives no scene; stay where we are.
    engine::log("SceneFlow: %s without a scene, staying on the running one", what);
    return false;
}

}  // namespace

const SceneFlow::Leg& SceneFlow::leg(Way way) { return kRoute[static_cast<std::size_t>(way)]; }

void SceneFlow::useScreens(const ScreenKind (&screens)[kStops]) { g_screens = screens; }

const char* SceneFlow::layerName(Stop stop) {
    const ScreenKind* kind = screen(stop);
    return kind ? kind->layer : "";
}

engine::Scene* SceneFlow::sceneFor(Stop stop) {
    const ScreenKind* kind = screen(stop);
    return kind ? kind->scene() : nullptr;
}

void SceneFlow::prepare(Way way) {
    const Leg& line = leg(way);
    if (line.change == Change::Pop) return;  // back to a screen that is there already
    const ScreenKind* kind = screen(line.to);
    if (kind && kind->ahead) kind->ahead();
}

void SceneFlow::go(Way way) {
    const Leg& line = leg(way);
    if (line.change != Change::Pop && !PictureSupply::ready(layerName(line.to))) {
        holdUntilReady(way);
        return;
    }
    switch (line.change) {
        case Change::Pop: pop(); return;
        case Change::Replace: replace(sceneFor(line.to), line.move, line.seconds); return;
        case Change::Push: push(sceneFor(line.to), line.move, line.seconds); return;
        case Change::StartOver: startOver(sceneFor(line.to), line.move, line.seconds); return;
    }
}

void SceneFlow::holdUntilReady(Way way) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // The running scene's timer: a scene that leaves takes the held way with it, so a way held
    // on a screen the child has left is never taken from another.
    running->schedule(
        [way, running](float) {
            if (!PictureSupply::ready(layerName(leg(way).to))) return;
            const Way held = way;  // the timer and its copy of way go with unschedule
            running->unschedule(kHeldWayTimer);
            go(held);
        },
        0.f, kHeldWayTimer);
}

void SceneFlow::replace(engine::Scene* scene, Move move, float seconds) {
    if (!present(scene, "replace")) return;
    engine::Director::getInstance()->replaceScene(withMove(scene, move, seconds));
}

void SceneFlow::startOver(engine::Scene* scene, Move move, float seconds) {
    if (!present(scene, "start over")) return;
    engine::Director* director = engine::Director::getInstance();
    // The stack changes at once and the running scene follows at the frame's next safe point,
    // so the two steps below are one switch: the running scene leaves as in a plain replace.
    director->popToRootScene();
    director->replaceScene(withMove(scene, move, seconds));
}

void SceneFlow::push(engine::Scene* scene, Move move, float seconds) {
    if (!present(scene, "push")) return;
    engine::Director::getInstance()->pushScene(withMove(scene, move, seconds));
}

void SceneFlow::pop() { engine::Director::getInstance()->popScene(); }
