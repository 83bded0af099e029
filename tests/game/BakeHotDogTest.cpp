// The grill, reached through the real home screen and chooser: the fork under the finger, the
// flames' test area, the 2 s stages with the next button, burning and the fresh hot dog, the
// start-over question, the music and the view-only grill that pops back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

#include "Classes/base/Markers.h"
#include "Classes/grill/BakeHotDog.h"
#include "Classes/saved/DataManager.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/grill/Sizzle.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionMoveInL.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace {

using flow::hotdogPicture;
using flow::onFork;

const char* const kTick = Markers::text(Marker::GrillTick);

class BakeHotDogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.started()); }
    /// Opens the grill for kind through the chooser and takes the fork.
    void open(int kind) {
        grill = flow::openGrill(host, kind);
        ASSERT_NE(grill, nullptr);
        ASSERT_NE(grill->getForkSprite(), nullptr);
        hand = std::make_unique<flow::Hand>(host, grill);
    }
    /// The finger takes the fork and puts the hot dog in the flames with its first move; the
    /// clock counts from that move (which ran one frame).
    flow::Clock holdInFire() {
        hand->grab();
        hand->hotdogTo(hand->inFire());
        return flow::Clock(host, 1);
    }
    GameHost host;
    BakeHotDog* grill = nullptr;
    std::unique_ptr<flow::Hand> hand;
};

TEST_F(BakeHotDogTest, TheSceneIsBuiltInItsOrderWithTheRawHotDogOnTheForksCorner) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    const engine::Size visible = host.visibleSize();
    EXPECT_EQ(host.countLog(Markers::text(Marker::GrillBuilt)), 1);
    EXPECT_EQ(host.countLog(Markers::text(Marker::GrillEnters)), 1);
    engine::Sprite* fork = grill->getForkSprite();
    EXPECT_EQ(fork->getFilePath(), "other/fork.png");
    EXPECT_EQ(fork->getLocalZOrder(), 35);
    EXPECT_EQ(fork->getPosition(), engine::Vec2(fork->getContentSize().width / 2, visible.height / 2));
    engine::Sprite* hotdog = grill->getHotdogSprite();
    ASSERT_NE(hotdog, nullptr);
    EXPECT_EQ(hotdog->getParent(), fork);
    EXPECT_EQ(hotdog->getFilePath(), hotdogPicture(0, 0));
    EXPECT_FLOAT_EQ(hotdog->getScaleX(), 0.3f);
    EXPECT_EQ(hotdog->getPosition(), engine::Vec2(fork->getContentSize().width - 5, fork->getContentSize().height));
    EXPECT_FALSE(grill->isInFire(hand->hotdogPoint())) << "the fork starts beside the flames";
    engine::Sprite* flames = grill->getFireSprite();
    EXPECT_EQ(flames->getLocalZOrder(), 40);
    EXPECT_FLOAT_EQ(flames->getPositionX(), visible.width / 2 - 50);
    EXPECT_EQ(grill->getNextItem(), nullptr);
    EXPECT_FALSE(grill->isBakeStarted());
    EXPECT_EQ(host.countAt("@audio music-play Audios/cook.m4a"), 1);

    // At 1136 x 640 the flames stand at W/2 - 50 and 2/3 of the 400-point campfire less 50,
    // 260 x 420 unscaled; the fork's upper right corner (the 300 x 84 fork at home, centred at
    // (150, 320)) is at (300, 362), beside them, so a move at home holds the grill.
    const engine::Vec2 f = flames->getPosition();
    const engine::Size g = flames->getContentSize();
    EXPECT_FLOAT_EQ(f.x - g.width / 2, 388.f);
    EXPECT_FLOAT_EQ(f.x + g.width / 2, 648.f);
    EXPECT_NEAR(f.y - g.height / 2, 6.666656f, 1e-4f);
    EXPECT_NEAR(f.y + g.height / 2, 426.666656f, 1e-4f);
    hand->grab();
    hand->moveBy(engine::Vec2(0, 0));
    EXPECT_EQ(hand->hotdogPoint(), engine::Vec2(300.f, 362.f));
    hand->release();
    EXPECT_TRUE(grill->isPaused());

    // The flames run through their ten pictures, 0.1 s each.
    std::set<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        host.wait(0.05);
        shown.insert(flames->getFilePath());
    }
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_TRUE(shown.count("other/fire/fire_9.png"));
}

TEST_F(BakeHotDogTest, ATouchBesideTheForkIsNotClaimed) {
    ASSERT_NO_FATAL_FAILURE(open(1));
    engine::Sprite* fork = grill->getForkSprite();
    const engine::Vec2 home = fork->getPosition();
    const engine::Rect box = fork->getBoundingBox();
    // Just above and just right of the fork, then a drag from there into the flames.
    for (engine::Vec2 start : {engine::Vec2(box.getMidX(), box.getMaxY() + 2), engine::Vec2(box.getMaxX() + 2, box.getMidY())}) {
        engine::Vec2 fire = hand->inFire();
        host.drag(start.x, start.y, fire.x, fire.y, 0.3);
        EXPECT_EQ(fork->getPosition(), home);
    }
    EXPECT_FALSE(grill->isBakeStarted());
    EXPECT_FALSE(grill->isScheduled(&BakeHotDog::bakeHotdog));
    EXPECT_FALSE(grill->isPaused()) << "no move of the fork, nothing held";
}

// The fork follows the finger's motion, never jumps to it, and stays whole on the screen.
TEST_F(BakeHotDogTest, TheForkFollowsTheFingerAndStopsHalfItsSizeFromEachEdge) {
    ASSERT_NO_FATAL_FAILURE(open(2));
    engine::Sprite* fork = grill->getForkSprite();
    const engine::Size visible = host.visibleSize();
    const float fw2 = fork->getContentSize().width / 2, fh2 = fork->getContentSize().height / 2;
    // Taken near its right end, the fork moves by the finger's motion only.
    engine::Vec2 finger(fork->getBoundingBox().getMaxX() - 10, fork->getPositionY());
    host.down(finger.x, finger.y);
    engine::Vec2 before = fork->getPosition();
    finger = finger + engine::Vec2(30, -12);
    host.move(finger.x, finger.y);
    EXPECT_EQ(fork->getPosition(), before + engine::Vec2(30, -12));

    struct Case {
        const char* edge;
        engine::Vec2 push;
        bool clampsX;
        float expected;
    };
    for (Case c : {Case{"right", {3000, 0}, true, visible.width - fw2}, Case{"top", {0, 3000}, false, visible.height - fh2},
                   Case{"left", {-5000, 0}, true, fw2}, Case{"bottom", {0, -5000}, false, fh2}}) {
        SCOPED_TRACE(c.edge);
        finger = finger + c.push;
        host.move(finger.x, finger.y);
        EXPECT_FLOAT_EQ(c.clampsX ? fork->getPositionX() : fork->getPositionY(), c.expected);
    }
    host.up(finger.x, finger.y);
}

// The hot dog's place (the fork's upper right corner) is tested on every move: 10 in from the
// flame picture's sides, from 50 above its bottom to 20 above its top. In the flames the grill
// runs, beside them it holds, but the back key still works.
TEST_F(BakeHotDogTest, TheFlamesTestAreaKeepsItsMargins) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    const engine::Vec2 f = grill->getFireSprite()->getPosition();
    const engine::Size g = grill->getFireSprite()->getContentSize();
    const float left = f.x - g.width / 2 + 10, right = f.x + g.width / 2 - 10;
    const float bottom = f.y - g.height / 2 + 50, top = f.y + g.height / 2 + 20;
    struct Case {
        const char* where;
        engine::Vec2 point;
        bool inFire;
    };
    const Case cases[] = {
        {"middle", {f.x, f.y}, true},
        {"inside the left margin", {left + 0.5f, f.y}, true},
        {"in the left margin", {left - 0.5f, f.y}, false},
        {"inside the right margin", {right - 0.5f, f.y}, true},
        {"in the right margin", {right + 0.5f, f.y}, false},
        {"above the bottom margin", {f.x, bottom + 0.5f}, true},
        {"in the bottom margin", {f.x, bottom - 0.5f}, false},
        {"just under the top margin's end", {f.x, top - 0.5f}, true},
        {"above the top margin", {f.x, top + 0.5f}, false},
    };
    // The fork stays whole on the screen, so its corner never comes lower than the fork is
    // tall; below that the test area is checked directly.
    const float lowest = grill->getForkSprite()->getContentSize().height;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(grill->isInFire(c.point), c.inFire);
        if (c.point.y < lowest) continue;
        hand->grab();
        hand->hotdogTo(c.point);
        EXPECT_NEAR(hand->hotdogPoint().x, c.point.x, 0.01f);
        EXPECT_NEAR(hand->hotdogPoint().y, c.point.y, 0.01f);
        EXPECT_EQ(grill->isPaused(), !c.inFire);
        EXPECT_TRUE(grill->isBakeStarted());
        hand->release();
        // Held or not, the back key reaches the grill; no resumes it for the next case.
        host.keyBack();
        ASSERT_NE(host.first<PopLayer>(), nullptr);
        host.tap(GameHost::centreOf(host.all<MenuImage>(host.first<PopLayer>()).at(0)));
        ASSERT_EQ(host.first<PopLayer>(), nullptr);
    }
    EXPECT_TRUE(grill->isScheduled(&BakeHotDog::bakeHotdog));
}

// With the fork held in the flames from the first move: the stages at 4, 6 and 8 s, the next
// button from 8 to 10 s, the fork empty at 12 s, the swing at 14 s bringing a fresh raw hot dog
// that waits for the next move into the flames.
TEST_F(BakeHotDogTest, HeldInTheFireTheHotDogCooksBurnsAndIsReplaced) {
    ASSERT_NO_FATAL_FAILURE(open(1));
    flow::Clock clock = holdInFire();
    EXPECT_TRUE(grill->isScheduled(&BakeHotDog::bakeHotdog));
    const engine::Vec2 home = grill->forkHome();
    struct Moment {
        double seconds;
        int stage;  // picture on the fork, -1: empty
        bool next;
        int step;
    };
    const Moment moments[] = {
        {1.9, 0, false, 0},  {2.1, 0, false, 1},  {3.9, 0, false, 1},  {4.1, 1, false, 2},   {5.9, 1, false, 2},
        {6.1, 2, false, 3},  {7.9, 2, false, 3},  {8.1, 3, true, 4},   {9.9, 3, true, 4},    {10.1, 4, false, 5},
        {11.9, 4, false, 5}, {12.1, -1, false, 6}, {13.9, -1, false, 6},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        clock.until(m.seconds);
        EXPECT_EQ(onFork(grill), m.stage < 0 ? std::string() : hotdogPicture(1, m.stage));
        EXPECT_EQ(grill->getNextItem() != nullptr, m.next);
        EXPECT_EQ(grill->getBakeStep(), m.step);
        int nextButtons = 0;
        for (MenuImage* b : host.all<MenuImage>(grill))
            if (flow::pictureOf(b) == "UI/btn_next@2x.png") ++nextButtons;
        EXPECT_EQ(nextButtons, m.next ? 1 : 0);
        EXPECT_FALSE(grill->isPaused());
    }
    EXPECT_EQ(host.countLog(kTick), 6);

    // 14 s: the fork swings towards the top left corner and back home with a fresh hot dog.
    const engine::Vec2 held = grill->getForkSprite()->getPosition();
    clock.until(14.1);
    EXPECT_LT(grill->getForkSprite()->getPositionX(), held.x);
    EXPECT_GT(grill->getForkSprite()->getPositionY(), held.y);
    clock.until(14.25);
    EXPECT_EQ(onFork(grill), "") << "still empty on the way out";
    clock.until(14.7);
    EXPECT_EQ(grill->getForkSprite()->getPosition(), home);
    EXPECT_EQ(onFork(grill), hotdogPicture(1, 0));
    EXPECT_EQ(grill->getBakeStep(), 0);
    EXPECT_TRUE(grill->isPaused()) << "the fresh hot dog waits";
    clock.until(24);
    EXPECT_EQ(host.countLog(kTick), 7);
    EXPECT_EQ(onFork(grill), hotdogPicture(1, 0));

    // The finger never left the fork: the next move into the flames resumes, and the fresh hot
    // dog cooks and gets a new next button at its fourth tick.
    hand->hotdogTo(hand->inFire());
    EXPECT_FALSE(grill->isPaused());
    EXPECT_TRUE(grill->isScheduled(&BakeHotDog::bakeHotdog)) << "the timer runs on";
    EXPECT_GE(host.countLog(Markers::text(Marker::GrillResumes)), 1);
    flow::Clock again(host, 1);
    again.until(flow::kCookedSeconds);
    EXPECT_EQ(onFork(grill), hotdogPicture(1, 3));
    EXPECT_NE(grill->getNextItem(), nullptr);
    hand->release();
}

// Something happens the moment the hot dog is in the flames: steam rises off it, over the
// flames, long before the first 2 s tick; out of the fire it stops and the risen puffs go. A
// burnt hot dog smokes instead until it falls, so the child sees why it (and its next) went.
TEST_F(BakeHotDogTest, InTheFlamesItSteamsAtOnceAndBurntItSmokes) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    Sizzle* steam = grill->getSteam();
    Sizzle* smoke = grill->getSmoke();
    ASSERT_TRUE(steam && smoke);
    EXPECT_GT(steam->getLocalZOrder(), grill->getFireSprite()->getLocalZOrder());
    EXPECT_EQ(steam->getChildrenCount(), 0u) << "nothing rises beside the fire";

    flow::Clock clock = holdInFire();
    clock.until(0.4);
    EXPECT_TRUE(steam->isOn());
    EXPECT_EQ(host.countLog(kTick), 0) << "before the first tick";
    ASSERT_GE(steam->getChildrenCount(), 1u);
    const engine::Rect hotdog = grill->getHotdogSprite()->getBoundingBox();
    const engine::Vec2 onHotdog = grill->getForkSprite()->convertToWorldSpace(
        engine::Vec2(hotdog.getMidX(), hotdog.getMidY()));
    for (engine::Node* puff : steam->getChildren()) {
        const engine::Vec2 at = steam->convertToWorldSpace(puff->getPosition());
        EXPECT_NEAR(at.x, onHotdog.x, hotdog.size.width / 2);
        EXPECT_GE(at.y, onHotdog.y - 1) << "puffs rise from the hot dog";
        EXPECT_GT(puff->getOpacity(), 0);
        EXPECT_TRUE(puff->isVisible());
    }
    EXPECT_FALSE(smoke->isOn());

    hand->hotdogTo(hand->outOfFire());
    EXPECT_FALSE(steam->isOn());
    host.wait(Sizzle::kRiseSeconds + 0.1);
    EXPECT_EQ(steam->getChildrenCount(), 0u) << "the risen puffs have gone";

    hand->hotdogTo(hand->inFire());
    EXPECT_TRUE(steam->isOn()) << "back in the flames";
    // Burnt at the fifth tick (the layer's timer runs only in the fire, so count ticks).
    for (int i = 0; i < 60 * 12 && grill->getBakeStep() <= 4; ++i) host.frames(1);
    ASSERT_EQ(onFork(grill), hotdogPicture(0, 4));
    EXPECT_FALSE(steam->isOn());
    EXPECT_TRUE(smoke->isOn());
    host.frames(12);
    EXPECT_GE(smoke->getChildrenCount(), 1u);
    while (grill->getBakeStep() <= 5) host.frames(1);
    EXPECT_EQ(onFork(grill), "");
    EXPECT_FALSE(smoke->isOn()) << "nothing left to smoke";
    hand->release();
}

// The picture of a stage goes when the hot dog leaves it, the fallen burnt one too; a fresh hot
// dog loads its raw picture again. Kind 4 shows its own raw picture before kind 3's stages.
TEST_F(BakeHotDogTest, EachStagesPictureIsLetGoWhenTheHotDogLeavesIt) {
    ASSERT_NO_FATAL_FAILURE(open(4));
    flow::Clock clock = holdInFire();
    struct Moment {
        double seconds;
        std::string shown, gone;  // on the fork ("" empty), and a picture no longer held
    };
    const Moment moments[] = {
        {1.9, hotdogPicture(4, 0), ""},
        {2.1, hotdogPicture(3, 0), hotdogPicture(4, 0)},
        {4.1, hotdogPicture(3, 1), hotdogPicture(3, 0)},
        {8.1, hotdogPicture(3, 3), hotdogPicture(3, 2)},
        {10.1, hotdogPicture(3, 4), hotdogPicture(3, 3)},
        {12.1, "", hotdogPicture(3, 4)},
        {14.7, hotdogPicture(3, 0), hotdogPicture(4, 0)},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        clock.until(m.seconds);
        EXPECT_EQ(onFork(grill), m.shown);
        EXPECT_TRUE(m.shown.empty() || flow::pictureHeld(m.shown));
        EXPECT_TRUE(m.gone.empty() || !flow::pictureHeld(m.gone)) << m.gone;
    }
    hand->release();
}

TEST_F(BakeHotDogTest, PulledOutWhenCookedItStaysCookedWithNextAvailable) {
    ASSERT_NO_FATAL_FAILURE(open(2));
    flow::Clock clock = holdInFire();
    clock.until(flow::kCookedSeconds);
    ASSERT_EQ(onFork(grill), hotdogPicture(2, 3));
    hand->hotdogTo(hand->outOfFire());
    EXPECT_TRUE(grill->isPaused());
    host.wait(20);
    EXPECT_EQ(onFork(grill), hotdogPicture(2, 3));
    ASSERT_NE(grill->getNextItem(), nullptr);
    EXPECT_EQ(host.countLog(kTick), 4);

    // Back into the flames it burns within one tick and the button goes.
    hand->hotdogTo(hand->inFire());
    host.wait(2.0);
    EXPECT_EQ(onFork(grill), hotdogPicture(2, 4));
    EXPECT_EQ(grill->getNextItem(), nullptr);
    hand->release();
}

TEST_F(BakeHotDogTest, OnceBurntPullingOutNoLongerHoldsTheGrill) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    flow::Clock clock = holdInFire();
    clock.until(10.1);
    ASSERT_EQ(onFork(grill), hotdogPicture(0, 4));
    hand->hotdogTo(hand->outOfFire());
    hand->release();
    EXPECT_FALSE(grill->isPaused()) << "nothing holds the grill";
    flow::Clock out(host, 2);  // the move and the release
    out.until(2.0);
    EXPECT_EQ(onFork(grill), "") << "fallen away beside the fire";
    out.until(4.7);
    EXPECT_EQ(onFork(grill), hotdogPicture(0, 0));
    EXPECT_EQ(grill->getForkSprite()->getPosition(), grill->forkHome()) << "back home wherever it was";
    EXPECT_TRUE(grill->isPaused());
}

// A child's first move often goes away from the fire, which holds the grill; the one move that
// then brings the hot dog into the flames starts the timer, and a fork left resting there cooks.
TEST_F(BakeHotDogTest, AFirstMoveBesideTheFireDoesNotKeepTheNewTimerHeld) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    hand->grab();
    hand->hotdogTo(hand->outOfFire());
    ASSERT_TRUE(grill->isPaused());
    hand->hotdogTo(hand->inFire());
    EXPECT_TRUE(grill->isBakeStarted());
    EXPECT_TRUE(grill->isScheduled(&BakeHotDog::bakeHotdog));
    EXPECT_EQ(host.countLog(Markers::text(Marker::GrillResumes)), 0);
    flow::Clock clock(host, 1);
    EXPECT_FALSE(grill->isPaused());
    clock.until(4.1);
    EXPECT_EQ(host.countLog(kTick), 2);
    EXPECT_EQ(onFork(grill), hotdogPicture(0, 1));
    hand->release();
}

// One fresh game a kind, so no fixture: the fixture's game would be a second one beside it.
TEST(BakeHotDogKinds, KindsFourAndFiveStartRawInTheirOwnPicturesAndCookAsKindThree) {
    struct Case {
        int kind;
        int cooksAs;
    };
    for (Case c : {Case{4, 3}, Case{5, 3}, Case{3, 3}}) {
        SCOPED_TRACE(c.kind);
        GameHost one;
        ASSERT_TRUE(one.started());
        BakeHotDog* g = flow::openGrill(one, c.kind);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(onFork(g), hotdogPicture(c.kind, 0));
        EXPECT_EQ(g->getHotdogIndex(), c.cooksAs);
        flow::Hand h(one, g);
        h.grab();
        h.hotdogTo(h.inFire());
        flow::Clock clock(one, 1);
        clock.until(2.1);
        EXPECT_EQ(onFork(g), hotdogPicture(c.cooksAs, 0)) << "the first tick";
        clock.until(flow::kCookedSeconds);
        EXPECT_EQ(onFork(g), hotdogPicture(c.cooksAs, 3));
        clock.until(14.7);
        EXPECT_EQ(onFork(g), hotdogPicture(c.cooksAs, 0)) << "the fresh hot dog";
        h.release();
    }
}

TEST_F(BakeHotDogTest, TheBackKeyQuestionHoldsTheGrillAndNoResumesItEvenOutOfTheFire) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    flow::Clock clock = holdInFire();
    clock.until(4.1);
    ASSERT_EQ(onFork(grill), hotdogPicture(0, 1));
    hand->hotdogTo(hand->outOfFire());
    ASSERT_TRUE(grill->isPaused());
    const engine::Vec2 forkAt = grill->getForkSprite()->getPosition();

    host.keyBack();
    host.keyBack();
    ASSERT_EQ(host.all<PopLayer>().size(), 1u);
    PopLayer* dialog = host.first<PopLayer>();
    EXPECT_EQ(dialog->getTag(), BakeHotDog::kDialogTag);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_FALSE(DataManager::getInstance()->getIsResum());
    // The finger still on the fork moves it into the flames: behind the question nothing moves
    // and nothing cooks.
    hand->hotdogTo(hand->inFire());
    EXPECT_EQ(grill->getForkSprite()->getPosition(), forkAt);
    host.wait(6);
    EXPECT_EQ(onFork(grill), hotdogPicture(0, 1));
    EXPECT_TRUE(grill->isPaused());
    hand->release();

    host.tap(GameHost::centreOf(host.all<MenuImage>(dialog).at(0)));  // no
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    EXPECT_FALSE(grill->isPaused());
    EXPECT_TRUE(DataManager::getInstance()->getIsResum());
    host.wait(2.1);
    EXPECT_EQ(onFork(grill), hotdogPicture(0, 2)) << "the timer runs though the fork is out";
    hand->grab();
    hand->moveBy(engine::Vec2(0, 1));
    EXPECT_TRUE(grill->isPaused()) << "the next move out of the fire holds it again";
    hand->release();
}

TEST_F(BakeHotDogTest, YesStopsTheMusicAndStartsOverAtHome) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    host.keyBack();
    host.keyBack();
    ASSERT_EQ(host.all<PopLayer>().size(), 1u);
    PopLayer* dialog = host.first<PopLayer>();
    EXPECT_TRUE(grill->isPaused()) << "the question holds the grill";
    EXPECT_FALSE(DataManager::getInstance()->getIsResum());
    host.tap(GameHost::centreOf(host.all<MenuImage>(dialog).at(1)));  // yes
    host.frames(2);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(host.countAt("@audio music-stop"), 1);
    EXPECT_EQ(host.countLog(Markers::text(Marker::GrillLeaves)), 1);
}

TEST_F(BakeHotDogTest, NextWhenCookedPausesTheMusicAndActsOnce) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    flow::Clock clock = holdInFire();
    clock.until(flow::kCookedSeconds);
    hand->release();
    MenuImage* next = grill->getNextItem();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getPosition(),
              engine::Vec2(host.visibleSize().width - next->getContentSize().width, host.visibleSize().height / 4));
    // Two presses before the change takes effect: one decoration screen, moving in from the left.
    next->activate();
    next->activate();
    host.frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionMoveInL*>(host.scene()), nullptr);
    host.wait(0.25);
    EXPECT_EQ(host.all<DecorateLayer>().size(), 1u);
    EXPECT_EQ(host.first<BakeHotDog>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(host.countAt("@audio effect Audios/next.mp3"), 2);
    EXPECT_EQ(host.countAt("@audio music-pause"), 2);
}

// Sound off when the grill begins: the first switch-on starts the music from its beginning,
// later switches pause and resume it. Sound on: it plays at once and the switch pauses it.
TEST(BakeHotDogSound, TheSwitchStartsThenPausesAndResumesTheMusic) {
    struct Case {
        bool soundOffAtStart;
        std::vector<std::string> afterStart, afterTaps;
    };
    const std::string play = "@audio music-play Audios/cook.m4a";
    const Case cases[] = {
        {true, {}, {play, "@audio music-pause", "@audio music-resume"}},
        {false, {play}, {play, "@audio music-pause", "@audio music-resume", "@audio music-pause"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOffAtStart);
        GameHost host;
        ASSERT_TRUE(host.started());
        host.settings()->setBoolForKey("sound", c.soundOffAtStart);
        BakeHotDog* grill = flow::openGrill(host, 0);
        ASSERT_NE(grill, nullptr);
        auto music = [&host] {
            std::vector<std::string> lines;
            for (const std::string& l : host.atLines())
                if (l.rfind("@audio music", 0) == 0) lines.push_back(l);
            return lines;
        };
        EXPECT_EQ(music(), c.afterStart);
        engine::MenuItemToggle* toggle = grill->getSoundToggle();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(flow::pictureOf(toggle->getSelectedItem()),
                  c.soundOffAtStart ? "UI/btn_off@2x.png" : "UI/btn_on@2x.png");
        for (int i = 1; i <= 3; ++i) {
            host.tap(GameHost::centreOf(toggle));
            const bool off = i % 2 ? !c.soundOffAtStart : c.soundOffAtStart;
            EXPECT_EQ(host.settings()->getBoolForKey("sound", !off), off) << "after tap " << i;
        }
        EXPECT_EQ(music(), c.afterTaps);
    }
}

// Pushed by the decoration screen (here: on the home scene): the campfire burns, there is no
// fork, next shows at once and pops back to the very scene beneath, once.
TEST(BakeHotDogViewOnly, NextPopsBackToTheSceneBeneath) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(2.1);
    engine::Scene* beneath = host.scene();
    DataManager::getInstance()->setIsBake(false);
    SceneFlow::push(BakeHotDog::createScene());
    host.frames(2);
    BakeHotDog* grill = host.first<BakeHotDog>();
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(grill->getForkSprite(), nullptr);
    EXPECT_EQ(grill->getHotdogSprite(), nullptr);
    ASSERT_NE(grill->getFireSprite(), nullptr);
    EXPECT_GT(grill->getFireSprite()->getNumberOfRunningActions(), 0u) << "the flames burn";
    MenuImage* next = grill->getNextItem();
    ASSERT_NE(next, nullptr);
    // Nothing to drag: a drag through the flames changes nothing.
    host.drag(100, 320, 518, 260, 0.3);
    EXPECT_FALSE(grill->isBakeStarted());

    next->activate();
    next->activate();
    host.frames(2);
    EXPECT_EQ(host.scene(), beneath);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(host.countAt("@audio music-pause"), 2);
    for (const std::string& line : host.logLines())
        EXPECT_EQ(line.find("popScene"), std::string::npos) << "one pop only: " << line;
}

}  // namespace
