// The hot-dog chooser, reached from the home screen's start button.
#include <gtest/gtest.h>

#include "BakeHotDog.h"
#include "DataManager.h"
#include "HomeLayer.h"
#include "MenuImage.h"
#include "PopLayer.h"
#include "StartLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameHost.h"
#include "game/GameScreens.h"

using game_screens::goToChooser;
using game_screens::pictureOf;
using game_screens::shownPicture;

namespace {

class StartLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.started());
        goToChooser(host);
        chooser = host.first<StartLayer>();
        ASSERT_NE(chooser, nullptr);
    }
    MenuImage* choice(int i) { return dynamic_cast<MenuImage*>(host.withTag(i, chooser)); }
    MenuImage* nextButton() {
        for (MenuImage* b : host.all<MenuImage>(chooser))
            if (pictureOf(b) == "UI/btn_next@2x.png") return b;
        return nullptr;
    }
    std::vector<engine::Sprite*> highlights() {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* s : host.all<engine::Sprite>(chooser))
            if (s->getFilePath() == "UI/btn_catergory@2x_h.png") found.push_back(s);
        return found;
    }

    GameHost host;
    StartLayer* chooser = nullptr;
};

TEST_F(StartLayerTest, SixChoicesInTwoCentredRowsWithTheirIcons) {
    const float W = host.visibleSize().width, H = host.visibleSize().height;
    for (int i = 0; i < StartLayer::kKinds; ++i) {
        SCOPED_TRACE("choice " + std::to_string(i));
        MenuImage* button = choice(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(pictureOf(button), "UI/btn_catergory@2x.png");
        const engine::Size size = button->getContentSize();
        // Lower row 0, 1, 2 and upper row 3, 4, 5, left to right, the grid centred on the screen.
        engine::Vec2 centre = GameHost::centreOf(button);
        EXPECT_FLOAT_EQ(centre.x, W / 2 - 396 + size.width * (i % 3 + 1));
        EXPECT_FLOAT_EQ(centre.y, H / 2 - 210 + 1.5f * size.height * (i / 3 + 1));
        engine::Sprite* iconSprite = nullptr;
        for (engine::Node* child : button->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child))
                if (s->getFilePath() == "other/icon_hotdog/hotdog" + std::to_string(i) + ".png") iconSprite = s;
        ASSERT_NE(iconSprite, nullptr);
        EXPECT_EQ(iconSprite->getLocalZOrder(), 10);
        EXPECT_EQ(GameHost::centreOf(iconSprite), centre);
    }
    EXPECT_NEAR(GameHost::centreOf(choice(1)).x, W / 2, 0.01f);
    EXPECT_EQ(nextButton(), nullptr) << "no next button before a choice";
    EXPECT_TRUE(highlights().empty());
}

TEST_F(StartLayerTest, AChoiceMovesTheHighlightAndShowsNext) {
    host.tap(GameHost::centreOf(choice(4)));
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 4);
    ASSERT_EQ(highlights().size(), 1u);
    engine::Sprite* first = highlights()[0];
    const engine::Vec2 firstPlace = first->getPosition();
    EXPECT_EQ(first->getParent(), choice(4));
    EXPECT_EQ(first->getLocalZOrder(), 1) << "above the button's picture, below its icon";
    ASSERT_NE(nextButton(), nullptr);
    EXPECT_FLOAT_EQ(nextButton()->getPositionX(), host.visibleSize().width - nextButton()->getContentSize().width);
    EXPECT_FLOAT_EQ(nextButton()->getPositionY(), host.visibleSize().height / 4);

    host.tap(GameHost::centreOf(choice(4)));  // the same one again
    ASSERT_EQ(highlights().size(), 1u);
    EXPECT_EQ(highlights()[0]->getParent(), choice(4));
    EXPECT_EQ(highlights()[0]->getPosition(), firstPlace);
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 4);

    host.tap(GameHost::centreOf(choice(0)));
    ASSERT_EQ(highlights().size(), 1u);
    EXPECT_EQ(highlights()[0]->getParent(), choice(0));
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 0);
    EXPECT_EQ(host.all<MenuImage>(chooser).size(), 7u) << "one next button, however many choices";
}

TEST_F(StartLayerTest, NextTwiceOpensOneGrillInBakingMode) {
    host.tap(GameHost::centreOf(choice(2)));
    host.tap(GameHost::centreOf(nextButton()));
    // A second press before the change takes effect (a tap during the slide cannot reach it).
    chooser->menuNextCallback(nextButton());
    host.wait(0.2);
    EXPECT_EQ(host.countLog("1111111111111111bakehotdog init"), 1);
    EXPECT_NE(host.first<BakeHotDog>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_TRUE(DataManager::getInstance()->getIsBake());
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 2);
}

TEST_F(StartLayerTest, TheSoundSwitchShowsAndStoresTheSetting) {
    auto* toggle = host.first<engine::MenuItemToggle>(chooser);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(shownPicture(toggle), "UI/btn_on@2x.png");
    EXPECT_FLOAT_EQ(toggle->getPositionX(), 100);  // the on picture's width
    EXPECT_FLOAT_EQ(toggle->getPositionY(), host.visibleSize().height - 100);
    host.tap(GameHost::centreOf(toggle));
    EXPECT_EQ(shownPicture(toggle), "UI/btn_off@2x.png");
    EXPECT_TRUE(host.settings()->getBoolForKey("sound"));

    // A chooser built with sound off shows the off picture first; one tap turns it on.
    host.keyBack();
    host.tap(GameHost::centreOf(host.find("StartLayer/PopLayer/Sprite/Menu/MenuImage[1]")));
    host.frames(1);
    goToChooser(host);
    toggle = host.first<engine::MenuItemToggle>(host.first<StartLayer>());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(shownPicture(toggle), "UI/btn_off@2x.png");
    EXPECT_EQ(host.countAt("@audio effect Audios/start.mp3"), 1) << "the second start was silent";
    host.tap(GameHost::centreOf(toggle));
    EXPECT_EQ(shownPicture(toggle), "UI/btn_on@2x.png");
    EXPECT_FALSE(host.settings()->getBoolForKey("sound"));
}

TEST_F(StartLayerTest, BackKeyAsksOnceNoKeepsTheChoiceYesGoesHome) {
    host.tap(GameHost::centreOf(choice(3)));
    host.keyBack();
    host.keyBack();
    ASSERT_EQ(host.all<PopLayer>().size(), 1u);
    EXPECT_EQ(host.first<PopLayer>()->getTag(), StartLayer::kDialogTag);
    host.tap(GameHost::centreOf(host.find("StartLayer/PopLayer/Sprite/Menu/MenuImage[0]")));
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    EXPECT_EQ(highlights().size(), 1u);
    EXPECT_NE(nextButton(), nullptr);

    host.keyBack();
    host.tap(GameHost::centreOf(host.find("StartLayer/PopLayer/Sprite/Menu/MenuImage[1]")));
    host.frames(1);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 3) << "the choice stays in the game state";
}

}  // namespace
