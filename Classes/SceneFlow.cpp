#include "SceneFlow.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionMoveInL.h"
#include "engine/transitions/TransitionMoveInR.h"

namespace {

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
