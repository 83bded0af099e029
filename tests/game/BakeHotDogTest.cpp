// The grill, built the way the chooser opens it (or pushed in view-only mode), driven by a
// finger on the fork with the 1/60 s clock.
#include <gtest/gtest.h>

#include "BakeHotDog.h"
#include "DataManager.h"
#include "HomeLayer.h"
#include "MenuImage.h"
#include "PopLayer.h"
#include "SceneFlow.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameHost.h"
#include "game/GameScreens.h"

using game_screens::shownPicture;

namespace {

std::string stage(int kind, int step) {
    return "other/hotdog/hotdog" + std::to_string(kind) + "/hotdog" + std::to_string(kind) + "_" +
           std::to_string(step) + ".png";
}

class BakeHotDogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.started()); }
    /// Opens the grill for kind, as the chooser's next does (bake flag true), and waits out the
    /// slide.
    void openGrill(int kind, bool soundOff = false) {
        host.wait(2.1);
        host.settings()->setBoolForKey("sound", soundOff);
        DataManager::getInstance()->setHotdogIndex(kind);
        DataManager::getInstance()->setIsBake(true);
        SceneFlow::replace(BakeHotDog::createScene(), SceneFlow::Move::FromLeft, 0.1f);
        host.wait(0.2);
        grill = host.first<BakeHotDog>();
        ASSERT_NE(grill, nullptr);
        fork = grill->getForkSprite();
        ASSERT_NE(fork, nullptr);
    }
    /// Puts the finger on the fork and moves it so that its tines are in the flames.
    void holdInFire() {
        engine::Vec2 at = fork->getPosition();
        host.down(at.x, at.y);
        host.move(at.x + 250, at.y);
        ASSERT_TRUE(inFire());
    }
    /// Moves the held fork back to where it started (out of the fire).
    void pullOut() {
        engine::Vec2 at = fork->getPosition();
        host.move(at.x - 250, at.y);
        ASSERT_FALSE(inFire());
    }
    bool inFire() const {
        engine::Size half(fork->getContentSize().width / 2, fork->getContentSize().height / 2);
        return grill->isInFire(fork->getPosition() + engine::Vec2(half.width, half.height));
    }
    std::string hotdog() const { return grill->getHotdogSprite() ? grill->getHotdogSprite()->getFilePath() : ""; }
    bool nextShown() const { return grill->getNextItem() && grill->getNextItem()->getParent(); }

    GameHost host;
    BakeHotDog* grill = nullptr;
    engine::Sprite* fork = nullptr;
};

TEST_F(BakeHotDogTest, TheForkStartsOutOfTheFireWithTheRawHotDogOnItsTines) {
    openGrill(1);
    EXPECT_EQ(fork->getPosition(), engine::Vec2(fork->getContentSize().width / 2, host.visibleSize().height / 2));
    EXPECT_FALSE(inFire());
    EXPECT_EQ(hotdog(), stage(1, 0));
    EXPECT_EQ(grill->getHotdogSprite()->getParent(), fork);
    EXPECT_FLOAT_EQ(grill->getHotdogSprite()->getScale(), 0.3f);
    EXPECT_EQ(grill->getHotdogSprite()->getPosition(),
              engine::Vec2(fork->getContentSize().width - 5, fork->getContentSize().height));
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(host.countLog("1111111111111111bakehotdog onenter"), 1);
    EXPECT_EQ(host.countAt("@audio music-play Audios/cook.m4a"), 1);
}

TEST_F(BakeHotDogTest, ATouchBesideTheForkIsNotClaimedAndDragsAreClampedToTheScreen) {
    openGrill(0);
    const engine::Vec2 home = fork->getPosition();
    host.down(800, 550);
    host.move(600, 300);
    host.up(600, 300);
    EXPECT_EQ(fork->getPosition(), home);
    EXPECT_FALSE(grill->isBakeStarted());
    EXPECT_EQ(host.countLog("pause"), 0);

    const engine::Size half(fork->getContentSize().width / 2, fork->getContentSize().height / 2);
    const float W = host.visibleSize().width, H = host.visibleSize().height;
    host.down(home.x, home.y);
    host.move(home.x + 40, home.y - 10);
    EXPECT_EQ(fork->getPosition(), home + engine::Vec2(40, -10)) << "the fork follows the finger's motion";
    struct Fling {
        float dx, dy, wantX, wantY;
    };
    for (Fling f : {Fling{-2000, 0, half.width, home.y - 10}, Fling{0, 2000, half.width, H - half.height},
                    Fling{3000, 0, W - half.width, H - half.height}, Fling{0, -3000, W - half.width, half.height}}) {
        engine::Vec2 finger = fork->getPosition();
        host.move(finger.x + f.dx, finger.y + f.dy);
        EXPECT_FLOAT_EQ(fork->getPositionX(), f.wantX);
        EXPECT_FLOAT_EQ(fork->getPositionY(), f.wantY);
        // Follow with the finger so the next fling starts from the fork.
        host.up(fork->getPositionX(), fork->getPositionY());
        host.down(fork->getPositionX(), fork->getPositionY());
    }
}

// The whole life of one hot dog held in the flames from the first move, then a fresh one.
TEST_F(BakeHotDogTest, HeldInTheFireItCooksBurnsAndIsReplaced) {
    openGrill(2);
    holdInFire();
    EXPECT_EQ(host.countLog("begin"), 1);
    host.wait(1.9);
    EXPECT_EQ(grill->getBakeStep(), 0);
    struct Moment {
        double at;  // seconds after the move into the fire
        int step;
        std::string picture;
        bool next;
    };
    const Moment moments[] = {
        {2.1, 1, stage(2, 0), false}, {4.1, 2, stage(2, 1), false}, {6.1, 3, stage(2, 2), false},
        {8.1, 4, stage(2, 3), true},  {10.1, 5, stage(2, 4), false}, {12.1, 6, "", false},
    };
    double now = 1.9;
    for (const Moment& m : moments) {
        host.wait(m.at - now);
        now = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_EQ(grill->getBakeStep(), m.step);
        EXPECT_EQ(hotdog(), m.picture);
        EXPECT_EQ(nextShown(), m.next);
    }
    // At 14 s the fork swings out to the top left corner and back with a fresh raw hot dog.
    host.wait(2.0);
    EXPECT_NE(fork->getPosition(), grill->forkHomePosition());
    host.wait(0.6);
    EXPECT_EQ(fork->getPosition(), grill->forkHomePosition());
    EXPECT_EQ(hotdog(), stage(2, 0));
    EXPECT_EQ(grill->getBakeStep(), 0);
    EXPECT_TRUE(grill->isPaused()) << "the fresh hot dog waits for the fire";
    host.wait(5);
    EXPECT_EQ(grill->getBakeStep(), 0);

    // The finger still holds the fork; into the fire again resumes (no second schedule).
    host.up(fork->getPositionX(), fork->getPositionY());
    holdInFire();
    EXPECT_FALSE(grill->isPaused());
    EXPECT_EQ(host.countLog("begin"), 1);
    EXPECT_GE(host.countLog("resum"), 1);
    host.wait(2.1);
    EXPECT_EQ(grill->getBakeStep(), 1);
    host.wait(6.0);
    EXPECT_TRUE(nextShown()) << "a new next button at the fresh hot dog's fourth tick";
}

TEST_F(BakeHotDogTest, PulledOutWhenCookedItStaysCookedButOnceBurntItBurnsOn) {
    openGrill(0);
    holdInFire();
    host.wait(8.1);
    ASSERT_EQ(hotdog(), stage(0, 3));
    pullOut();
    EXPECT_TRUE(grill->isPaused());
    EXPECT_EQ(host.countLog("pause"), 1);
    // The position line: the flame picture's bounds (W/2 - 50 and 2/3 of the 400-point campfire
    // less 50, half the 260 x 420 flames either way), then the fork's upper right corner.
    EXPECT_EQ(host.countLog("fire : 388.000000    648.000000    6.666656   426.666656   ; hotdog :   300.000000   345.000000 "), 1);
    host.wait(6);
    EXPECT_EQ(hotdog(), stage(0, 3));
    EXPECT_TRUE(nextShown());

    // The back key still works while the grill is paused.
    host.keyBack();
    EXPECT_NE(host.first<PopLayer>(), nullptr);
    host.tap(GameHost::centreOf(host.find("BakeHotDog/PopLayer/Sprite/Menu/MenuImage[0]")));
    EXPECT_EQ(host.first<PopLayer>(), nullptr);

    // No resumed the whole grill although the fork is out: the next tick burns it.
    host.down(fork->getPositionX(), fork->getPositionY());
    host.wait(2.1);
    ASSERT_EQ(hotdog(), stage(0, 4));
    EXPECT_FALSE(nextShown());
    host.move(fork->getPositionX() + 1, fork->getPositionY());  // out of the fire, burnt: no pause
    EXPECT_FALSE(grill->isPaused());
    host.wait(2.0);
    EXPECT_EQ(hotdog(), "");
    host.wait(2.0);
    host.wait(0.7);
    EXPECT_EQ(hotdog(), stage(0, 0)) << "a fresh hot dog wherever the fork was";
}

TEST_F(BakeHotDogTest, KindsFourAndFiveStartRawInTheirOwnPictureAndCookAsKindThree) {
    for (int kind : {4, 5}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        openGrill(kind);
        EXPECT_EQ(hotdog(), stage(kind, 0));
        holdInFire();
        host.wait(2.1);
        EXPECT_EQ(hotdog(), stage(3, 0));
        host.wait(2.0);
        EXPECT_EQ(hotdog(), stage(3, 1));
        host.up(fork->getPositionX(), fork->getPositionY());
    }
}

TEST_F(BakeHotDogTest, NextGoesOnOnceAndPausesTheMusic) {
    openGrill(0);
    holdInFire();
    host.wait(8.1);
    ASSERT_TRUE(nextShown());
    host.up(fork->getPositionX(), fork->getPositionY());
    engine::Vec2 next = GameHost::centreOf(grill->getNextItem());
    host.tap(next);
    host.tap(next);
    EXPECT_EQ(host.countAt("@audio effect Audios/next.mp3"), 2);
    EXPECT_GE(host.countAt("@audio music-pause"), 1);
    EXPECT_EQ(host.countLog("BakeHotDog: next pressed, the decoration screen is not part of this build yet"), 1);
}

TEST_F(BakeHotDogTest, SoundOffAtStartThenOnStartsTheMusicLaterSwitchesPauseAndResume) {
    openGrill(0, true);
    auto* toggle = host.first<engine::MenuItemToggle>(grill);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(shownPicture(toggle), "UI/btn_off@2x.png");
    EXPECT_EQ(host.countAt("@audio music-play Audios/cook.m4a"), 0);
    engine::Vec2 at = GameHost::centreOf(toggle);
    host.tap(at);
    EXPECT_EQ(host.countAt("@audio music-play Audios/cook.m4a"), 1);
    EXPECT_FALSE(host.settings()->getBoolForKey("sound"));
    host.tap(at);
    EXPECT_EQ(host.countAt("@audio music-pause"), 1);
    EXPECT_TRUE(host.settings()->getBoolForKey("sound"));
    host.tap(at);
    EXPECT_EQ(host.countAt("@audio music-resume"), 1);
    EXPECT_EQ(host.countAt("@audio music-play Audios/cook.m4a"), 1) << "started once, from the beginning";
}

TEST_F(BakeHotDogTest, BackKeyYesStopsTheMusicAndStartsOver) {
    openGrill(0);
    host.keyBack();
    host.keyBack();
    ASSERT_EQ(host.all<PopLayer>().size(), 1u);
    EXPECT_TRUE(grill->isPaused());
    EXPECT_FALSE(DataManager::getInstance()->getIsResum());
    host.tap(GameHost::centreOf(host.find("BakeHotDog/PopLayer/Sprite/Menu/MenuImage[1]")));
    host.frames(1);
    EXPECT_EQ(host.countAt("@audio music-stop"), 1);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(host.countLog("1111111111111111bakehotdog onexit"), 1);
}

TEST_F(BakeHotDogTest, ViewOnlyModeShowsTheFireAndNextPopsBack) {
    host.wait(2.1);
    engine::Scene* home = host.scene();
    DataManager::getInstance()->setIsBake(false);
    SceneFlow::push(BakeHotDog::createScene());
    host.frames(1);
    grill = host.first<BakeHotDog>();
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(grill->getForkSprite(), nullptr);
    EXPECT_EQ(grill->getHotdogSprite(), nullptr);
    ASSERT_TRUE(nextShown());
    ASSERT_NE(grill->getFireSprite(), nullptr);
    EXPECT_GT(grill->getFireSprite()->getNumberOfRunningActions(), 0u) << "the flames burn";
    host.tap(GameHost::centreOf(grill->getNextItem()));
    host.frames(1);
    EXPECT_EQ(host.scene(), home);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

}  // namespace
