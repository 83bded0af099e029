/*
 * Carries out the moves between screens. go looks a way up in the route, builds the target
 * screen's scene from the table here and hands it to replace, startOver or push, while a pop
 * builds nothing. Those three share one pattern: a null scene is refused before the director is
 * touched, otherwise the scene is wrapped in its transition and put on the stack. Both tables are
 * indexed by enumeration value, so their lines must keep the order of the enumerators.
 */
#include "SceneFlow.h"

#include "BakeHotDog.h"
#include "DecorateLayer.h"
#include "HomeLayer.h"
#include "MyFavLayer.h"
#include "ShareLayer.h"
#include "StartLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionMoveInL.h"
#include "engine/transitions/TransitionMoveInR.h"

namespace {

// Each screen's layer class and scene factory, in the order of the Stop enumeration.
struct ScreenKind {
    SceneFlow::Stop stop;
    const char* layer;
    engine::Scene* (*scene)();
};

constexpr ScreenKind kScreens[] = {
    {SceneFlow::Stop::Home, "HomeLayer", &HomeLayer::createScene},
    {SceneFlow::Stop::Chooser, "StartLayer", &StartLayer::createScene},
    {SceneFlow::Stop::Grill, "BakeHotDog", &BakeHotDog::createScene},
    {SceneFlow::Stop::Decoration, "DecorateLayer", &DecorateLayer::createScene},
    {SceneFlow::Stop::Result, "ShareLayer", &ShareLayer::CreateScence},
    {SceneFlow::Stop::Gallery, "MyFavLayer", &MyFavLayer::CreateScence},
};
static_assert(sizeof kScreens / sizeof kScreens[0] == SceneFlow::kStops, "one line a screen");

// Position is the key: Stop::Grill has to have the value 2, as its line is the third. The
// static_assert above proves only the number of lines, so a swapped pair is left to the assertion
// in here.
const ScreenKind& screen(SceneFlow::Stop stop) {
    const ScreenKind& kind = kScreens[static_cast<std::size_t>(stop)];
    ENGINE_ASSERT(kind.stop == stop, "SceneFlow: the screens are out of order");
    return kind;
}

// scene must not be null here, which the callers ensure through present. Move::None gives back the
// bare scene and leaves seconds unused.
engine::Scene* withMove(engine::Scene* scene, SceneFlow::Move move, float seconds) {
    switch (move) {
        case SceneFlow::Move::FromLeft: return engine::TransitionMoveInL::create(seconds, scene);
        case SceneFlow::Move::FromRight: return engine::TransitionMoveInR::create(seconds, scene);
        case SceneFlow::Move::None: break;
    }
    return scene;
}

bool present(engine::Scene* scene, const char* what) {
    if (scene) return true;
    // A screen whose pictures cannot be loaded gives no scene; stay where we are.
    engine::log("SceneFlow: %s without a scene, staying on the running one", what);
    return false;
}

}  // namespace

const SceneFlow::Leg& SceneFlow::leg(Way way) {
    const Leg& line = kRoute[static_cast<std::size_t>(way)];
    ENGINE_ASSERT(line.way == way, "SceneFlow: the route is out of order");
    return line;
}

const char* SceneFlow::layerName(Stop stop) { return screen(stop).layer; }

engine::Scene* SceneFlow::sceneFor(Stop stop) { return screen(stop).scene(); }

// The factory runs as an argument, before replace, push or startOver can test its result, so a
// screen that fails to build arrives there as null and the running one stays.
void SceneFlow::go(Way way) {
    const Leg& line = leg(way);
    switch (line.change) {
        case Change::Pop: pop(); return;
        case Change::Replace: replace(sceneFor(line.to), line.move, line.seconds); return;
        case Change::Push: push(sceneFor(line.to), line.move, line.seconds); return;
        case Change::StartOver: startOver(sceneFor(line.to), line.move, line.seconds); return;
    }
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
    // With A, B and C on the stack, the pop leaves A and this puts the new scene in A's place, so
    // nothing is left beneath it. A replace alone would exchange C and keep A and B.
    director->replaceScene(withMove(scene, move, seconds));
}

void SceneFlow::push(engine::Scene* scene, Move move, float seconds) {
    if (!present(scene, "push")) return;
    engine::Director::getInstance()->pushScene(withMove(scene, move, seconds));
}

void SceneFlow::pop() { engine::Director::getInstance()->popScene(); }
