// The route: every screen can be reached and left, a pop goes back to the screen that pushed,
// and every way of the table lands on its screen with the stack it says. Starting over from a
// screen pushed on another: the new home scene is the only scene left, and the scenes that no
// screen returns to are freed.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "Classes/saved/DataManager.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "game/ResultFixture.h"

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

using Stop = SceneFlow::Stop;
using Way = SceneFlow::Way;
using Change = SceneFlow::Change;

// The screens reachable from `from` along the route.
std::set<Stop> reachableFrom(Stop from) {
    std::set<Stop> seen{from};
    for (bool grew = true; grew;) {
        grew = false;
        for (const SceneFlow::Leg& leg : SceneFlow::kRoute)
            if (seen.count(leg.from) && seen.insert(leg.to).second) grew = true;
    }
    return seen;
}

TEST(SceneFlow, TheRouteReachesEveryScreenAndLeavesEveryScreenAndPopsGoBackToWhoPushed) {
    EXPECT_EQ(reachableFrom(SceneFlow::kFirst).size(), SceneFlow::kStops) << "a screen no way leads to";
    for (std::size_t s = 0; s < SceneFlow::kStops; ++s) {
        const Stop stop = static_cast<Stop>(s);
        EXPECT_TRUE(reachableFrom(stop).count(SceneFlow::kFirst)) << SceneFlow::layerName(stop) << " is a dead end";
    }
    for (const SceneFlow::Leg& leg : SceneFlow::kRoute) {
        SCOPED_TRACE(leg.by);
        EXPECT_NE(leg.from, leg.to);
        EXPECT_EQ(leg.move == SceneFlow::Move::None, leg.seconds == 0.f) << "a move-in has a length, and only a move-in";
        if (leg.change != Change::Pop) continue;
        bool pushed = false;
        for (const SceneFlow::Leg& other : SceneFlow::kRoute)
            pushed = pushed || (other.change == Change::Push && other.from == leg.to && other.to == leg.from);
        EXPECT_TRUE(pushed) << "a pop to a screen that never pushes this one";
    }
}

// The class name of the layer of the running screen, once no transition runs.
std::string runningLayer(GameHost& host) {
    engine::Scene* scene = host.scene();
    if (!scene || scene->getChildren().empty() || engine::Director::getInstance()->isInTransition()) return "";
    engine::Node* layer = scene->getChildren().at(0);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*layer).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(*layer).name();
}

TEST(SceneFlow, EveryWayLandsOnItsScreenWithTheStackItSays) {
    for (const SceneFlow::Leg& leg : SceneFlow::kRoute) {
        SCOPED_TRACE(leg.by);
        GameHost host;
        ASSERT_TRUE(host.started());
        host.frames(1);
        // What the result screen reads, as the decoration screen leaves it.
        ASSERT_TRUE(result::writeDish(host, 0));
        result::setState(result::Dish());
        // The screen the way starts from, running; a pop needs the screen it goes back to beneath.
        if (leg.change == Change::Pop) {
            SceneFlow::replace(SceneFlow::sceneFor(leg.to));
            host.frames(1);
            SceneFlow::push(SceneFlow::sceneFor(leg.from));
        } else {
            SceneFlow::replace(SceneFlow::sceneFor(leg.from));
        }
        host.frames(1);
        ASSERT_EQ(runningLayer(host), SceneFlow::layerName(leg.from));
        engine::Director* director = engine::Director::getInstance();
        const std::size_t before = director->getSceneStackSize();

        SceneFlow::go(leg.way);
        host.frames(1);
        EXPECT_EQ(director->isInTransition(), leg.move != SceneFlow::Move::None);
        flow::arrive(host, leg.way);
        EXPECT_EQ(runningLayer(host), SceneFlow::layerName(leg.to));
        switch (leg.change) {
            case Change::Replace: EXPECT_EQ(director->getSceneStackSize(), before); break;
            case Change::Push: EXPECT_EQ(director->getSceneStackSize(), before + 1); break;
            case Change::Pop: EXPECT_EQ(director->getSceneStackSize(), before - 1); break;
            case Change::StartOver: EXPECT_EQ(director->getSceneStackSize(), 1u); break;
        }
    }
}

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
