// Starting over from a screen pushed on another: the new home scene is the only scene left,
// and the scenes that no screen returns to are freed.
#include <gtest/gtest.h>

#include "HomeLayer.h"
#include "SceneFlow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameHost.h"

namespace {

// A scene that tells when it is freed.
class ProbeScene : public engine::Scene {
public:
    static ProbeScene* create(bool* freed) {
        auto* scene = new ProbeScene();
        scene->init();
        scene->_freed = freed;
        scene->autorelease();
        return scene;
    }
    ~ProbeScene() override { *_freed = true; }

private:
    bool* _freed = nullptr;
};

TEST(SceneFlow, StartingOverFreesEverySceneBeneathTheRunningOne) {
    for (SceneFlow::Move move : {SceneFlow::Move::None, SceneFlow::Move::FromRight}) {
        SCOPED_TRACE(move == SceneFlow::Move::None ? "no transition" : "move in from the right");
        GameHost host;
        ASSERT_TRUE(host.started());
        host.frames(1);
        engine::Director* director = engine::Director::getInstance();
        bool underneathFreed = false, onTopFreed = false;
        // The way a game ends on the result screen: replaced down to a scene with one pushed on it.
        SceneFlow::replace(ProbeScene::create(&underneathFreed));
        host.frames(1);
        SceneFlow::push(ProbeScene::create(&onTopFreed), SceneFlow::Move::FromRight, 0.1f);
        host.wait(0.2);
        ASSERT_EQ(director->getSceneStackSize(), 2u);

        SceneFlow::startOver(HomeLayer::createScene(), move, 0.1f);
        EXPECT_TRUE(underneathFreed) << "the covered scene goes at once";
        EXPECT_FALSE(onTopFreed) << "the running scene stays until the change takes effect";
        host.wait(0.2);
        EXPECT_TRUE(onTopFreed);
        EXPECT_EQ(director->getSceneStackSize(), 1u);
        ASSERT_NE(host.first<HomeLayer>(), nullptr);
        EXPECT_FALSE(director->isInTransition());
    }
}

TEST(SceneFlow, AMissingSceneKeepsTheRunningOne) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.frames(1);
    engine::Scene* home = host.scene();
    SceneFlow::replace(nullptr);
    SceneFlow::startOver(nullptr);
    host.frames(1);
    EXPECT_EQ(host.scene(), home);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

}  // namespace
