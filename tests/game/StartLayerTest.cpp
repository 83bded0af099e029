// The hot-dog chooser, reached through the real home screen: its grid, the highlight and the
// next button, the one grill that next opens, the sound switch and the start-over question.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/base/Markers.h"
#include "Classes/grill/BakeHotDog.h"
#include "Classes/saved/DataManager.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/chooser/StartLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace {

// Sprites are recognised by their picture path, so this must match the path the chooser loads,
// letter for letter.
const char* const kHighlight = "UI/btn_catergory@2x_h.png";

// Every highlight frame on the screen, wherever it hangs.
std::vector<engine::Sprite*> highlights(GameHost& host) {
    // The search covers the whole screen and not just the chosen button, so a frame left behind on
    // an earlier choice is found as well.
    std::vector<engine::Sprite*> found;
    for (engine::Sprite* s : host.all<engine::Sprite>())
        if (s->getFilePath() == kHighlight) found.push_back(s);
    return found;
}

// Buttons are counted by their picture instead of through getNextButton(), which returns one
// pointer and could not reveal a second button.
int nextButtons(GameHost& host) {
    int n = 0;
    for (MenuImage* b : host.all<MenuImage>())
        if (flow::pictureOf(b) == "UI/btn_next@2x.png") ++n;
    return n;
}

TEST(StartLayer, HomeStartMovesTheChooserInFromTheLeft) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(2.1);
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]")));
    EXPECT_EQ(host.countAt("@audio effect Audios/start.mp3"), 1);
    // Three frames are well short of the 0.2 s move, so the transition must still be running here.
    host.frames(3);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition()) << "a move-in of 0.2 s";
    // With the three frames already passed, another 0.2 s takes the move past its end.
    host.wait(0.2);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    ASSERT_NE(host.first<StartLayer>(), nullptr);
    // Home must be gone, not merely covered: the chooser replaces it.
    EXPECT_EQ(host.first<HomeLayer>(), nullptr);
}

TEST(StartLayer, SixButtonsInTwoRowsOfThreeWithTheirIcons) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ASSERT_NE(flow::openChooser(host), nullptr);
    const engine::Size visible = host.visibleSize();
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        MenuImage* button = flow::choiceButton(host, kind);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(flow::pictureOf(button), "UI/btn_catergory@2x.png");
        const engine::Size size = button->getContentSize();
        // The grid is centred: the middle column stands at W/2, the lower row at H/2.
        engine::Vec2 centre = GameHost::centreOf(button);
        // kind % 3 - 1 gives -1, 0 or 1 button widths from the middle. Kind 5 is in column 2, so
        // on a screen 1136 wide it stands at 568 plus one width.
        EXPECT_FLOAT_EQ(centre.x, visible.width / 2 + (kind % 3 - 1) * size.width);
        // kind / 3 is an integer division: kinds 0 to 2 give row 0 at H/2, and kinds 3 to 5 give
        // row 1, one and a half button heights higher.
        EXPECT_FLOAT_EQ(centre.y, visible.height / 2 + (kind / 3) * 1.5f * size.height);
        engine::Sprite* icon = nullptr;
        // Searching below the button alone also proves that the icon hangs on its own button and
        // not on a neighbour.
        for (engine::Sprite* s : host.all<engine::Sprite>(button))
            if (s->getFilePath() == "other/icon_hotdog/hotdog" + std::to_string(kind) + ".png") icon = s;
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getLocalZOrder(), 10);
        EXPECT_EQ(GameHost::centreOf(icon), centre) << "the icon sits in the middle of its button";
    }
    EXPECT_TRUE(highlights(host).empty());
    EXPECT_EQ(nextButtons(host), 0) << "nothing chosen, no way on";
}

// The frame hangs between the button's own picture (z 0) and its icon (z 10): it is drawn over
// the button and under the hot dog.
TEST(StartLayer, ChoosingMovesTheHighlightAndShowsOneNextButton) {
    GameHost host;
    ASSERT_TRUE(host.started());
    StartLayer* chooser = flow::openChooser(host);
    ASSERT_NE(chooser, nullptr);
    // DataManager is shared, so it starts at a kind that none of the taps below chooses; the first
    // check then cannot pass on a leftover value.
    DataManager::getInstance()->setHotdogIndex(2);

    struct Tap {
        int kind;
    };
    // The taps choose a kind, choose it again, then move to the other row and back up to a
    // different column, so both a repeat and a change are covered.
    for (Tap tap : {Tap{4}, Tap{4}, Tap{1}, Tap{5}}) {
        SCOPED_TRACE(tap.kind);
        MenuImage* button = flow::choiceButton(host, tap.kind);
        host.tap(GameHost::centreOf(button));
        EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), tap.kind);
        std::vector<engine::Sprite*> frames = highlights(host);
        ASSERT_EQ(frames.size(), 1u) << "a repeated or new choice replaces the frame";
        engine::Sprite* frame = frames[0];
        // The frame found on screen must be the one the chooser remembers, as a stale pointer
        // could not be removed at the next choice.
        EXPECT_EQ(frame, chooser->getHighlight());
        EXPECT_EQ(frame->getParent(), button);
        EXPECT_EQ(frame->getLocalZOrder(), 1);
        // The frame is a child of the button, so its position is measured in the button's own
        // coordinates, not the screen's.
        EXPECT_FLOAT_EQ(frame->getPositionX(), frame->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(frame->getPositionY(), frame->getContentSize().height / 2);
        // Drawing order under the button: its pictures, the frame, then the icon.
        std::vector<engine::Sprite*> order = host.all<engine::Sprite>(button);
        // The list comes in drawing order, so the place of the frame in it tells what lies under
        // and over it.
        auto at = std::find(order.begin(), order.end(), frame);
        ASSERT_NE(at, order.end());
        EXPECT_EQ(order.back()->getFilePath(), "other/icon_hotdog/hotdog" + std::to_string(tap.kind) + ".png");
        // Something must be drawn before the frame, namely the button's own picture.
        EXPECT_NE(at, order.begin());
        EXPECT_EQ(nextButtons(host), 1);
    }
    MenuImage* next = chooser->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->getPositionX(), host.visibleSize().width - next->getContentSize().width);
    EXPECT_FLOAT_EQ(next->getPositionY(), host.visibleSize().height / 4);
    EXPECT_TRUE(next->isVisible());
}

// One button width from the right edge, level with the title and clear of it, on every screen
// shape (the title is narrow enough for screens 960 wide).
TEST(StartLayer, TheNextButtonStandsClearOfTheTitleOnEveryScreen) {
    struct Case {
        int width, height;
    };
    // The shapes run from wide to nearly square: 1136x640 is about 1.78 to 1, 2560x1600 is 1.6,
    // 960x640 is 1.5 and 960x720 is 1.33.
    for (Case c : {Case{1136, 640}, Case{960, 640}, Case{960, 720}, Case{2560, 1600}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameHost::Options options;
        options.width = c.width;
        options.height = c.height;
        // The screen size is given when the host is built, so each shape needs a host of its own.
        GameHost host(options);
        ASSERT_TRUE(host.started());
        StartLayer* chooser = flow::openChooser(host);
        ASSERT_NE(chooser, nullptr);
        // The next button does not exist until a kind is chosen; which kind makes no difference
        // here.
        host.tap(GameHost::centreOf(flow::choiceButton(host, 0)));
        MenuImage* next = chooser->getNextButton();
        ASSERT_NE(next, nullptr);
        const engine::Size visible = host.visibleSize();
        engine::Sprite* title = nullptr;
        for (engine::Sprite* s : host.all<engine::Sprite>(chooser))
            if (s->getFilePath() == "UI/chooseahotdog@2x.png") title = s;
        ASSERT_NE(title, nullptr);
        // World boxes put the button and the title into the same coordinates, whatever their
        // parents are.
        const engine::Rect box = next->getWorldBoundingBox();
        EXPECT_GE(box.getMinX(), title->getWorldBoundingBox().getMaxX()) << "right of the title, not over it";
        EXPECT_LE(box.getMaxX(), visible.width);
        EXPECT_FLOAT_EQ(next->getPositionY(), visible.height / 4);
        EXPECT_FLOAT_EQ(next->getPositionX(), visible.width - next->getContentSize().width);
        // A real tap shows that the button can also be reached at this place, with nothing over it
        // taking the touch.
        host.tap(GameHost::centreOf(next));
        host.wait(0.2);
        EXPECT_NE(host.first<BakeHotDog>(), nullptr);
    }
}

TEST(StartLayer, NextOpensOneGrillWithTheBakeFlagSetHoweverOftenItIsPressed) {
    GameHost host;
    ASSERT_TRUE(host.started());
    StartLayer* chooser = flow::openChooser(host);
    ASSERT_NE(chooser, nullptr);
    // The flag is cleared first, so finding it set at the end proves that next set it.
    DataManager::getInstance()->setIsBake(false);
    host.tap(GameHost::centreOf(flow::choiceButton(host, 3)));
    MenuImage* next = chooser->getNextButton();
    // The position is taken before the button is used, because the later taps must land on the
    // same spot even if the button has gone by then.
    engine::Vec2 at = GameHost::centreOf(next);
    // Two activations in the same frame (two fingers), then taps while the grill moves in.
    next->activate();
    next->activate();
    host.tap(at);
    host.tap(at);
    host.wait(0.3);
    // The log counts every grill that was built. Looking at the screen alone would miss one that
    // was built and replaced at once.
    EXPECT_EQ(host.countLog(Markers::text(Marker::GrillBuilt)), 1);
    EXPECT_TRUE(DataManager::getInstance()->getIsBake());
    BakeHotDog* grill = host.first<BakeHotDog>();
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(grill->getHotdogIndex(), 3);
    // One scene on the stack means that the grill took the chooser's place and no second scene
    // waits beneath it.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

TEST(StartLayer, TheSoundSwitchShowsAndStoresTheSetting) {
    struct Case {
        // The stored value reads the other way round from its key: "sound" set to true means that
        // the sound is off, and the switch then shows btn_off.
        bool soundOffAtStart;
        const char* shownFirst;
        const char* shownAfterTap;
    };
    for (Case c : {Case{true, "UI/btn_off@2x.png", "UI/btn_on@2x.png"},
                   Case{false, "UI/btn_on@2x.png", "UI/btn_off@2x.png"}}) {
        SCOPED_TRACE(c.soundOffAtStart);
        GameHost host;
        ASSERT_TRUE(host.started());
        // The setting is written before the chooser opens, since the switch takes its first
        // picture from it.
        host.settings()->setBoolForKey("sound", c.soundOffAtStart);
        StartLayer* chooser = flow::openChooser(host);
        ASSERT_NE(chooser, nullptr);
        engine::MenuItemToggle* toggle = chooser->getSoundToggle();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(flow::pictureOf(toggle->getSelectedItem()), c.shownFirst);
        const engine::Size on = toggle->getContentSize();
        EXPECT_FLOAT_EQ(toggle->getPositionX(), on.width);
        EXPECT_FLOAT_EQ(toggle->getPositionY(), host.visibleSize().height - on.height);

        host.tap(GameHost::centreOf(toggle));
        EXPECT_EQ(flow::pictureOf(toggle->getSelectedItem()), c.shownAfterTap);
        // A tap must change the stored setting as well as the picture, because the grill and later
        // screens go by the setting.
        EXPECT_EQ(host.settings()->getBoolForKey("sound", !c.soundOffAtStart), !c.soundOffAtStart);
        host.tap(GameHost::centreOf(toggle));
        EXPECT_EQ(flow::pictureOf(toggle->getSelectedItem()), c.shownFirst);
        // The default passed here is the opposite of the expected answer, so a key that was never
        // stored fails the check.
        EXPECT_EQ(host.settings()->getBoolForKey("sound", !c.soundOffAtStart), c.soundOffAtStart);

        // The chooser itself is silent; the grill built afterwards starts with the setting.
        int audioBefore = 0;
        // rfind with position 0 tests whether the line starts with the text, and each match adds
        // one to the count.
        for (const std::string& line : host.atLines()) audioBefore += line.rfind("@audio music", 0) == 0;
        EXPECT_EQ(audioBefore, 0);
        // This third tap leaves the switch opposite to its start. With the sound off at first, the
        // taps give on, off, on, so the grill plays its music once; with the sound on at first, it
        // plays none.
        host.tap(GameHost::centreOf(toggle));
        host.tap(GameHost::centreOf(flow::choiceButton(host, 0)));
        host.tap(GameHost::centreOf(chooser->getNextButton()));
        host.wait(0.3);
        EXPECT_EQ(host.countAt("@audio music-play Audios/cook.m4a"), c.soundOffAtStart ? 1 : 0);
    }
}

TEST(StartLayer, BackKeyAsksOnceAndNoKeepsTheChoice) {
    GameHost host;
    ASSERT_TRUE(host.started());
    StartLayer* chooser = flow::openChooser(host);
    ASSERT_NE(chooser, nullptr);
    host.tap(GameHost::centreOf(flow::choiceButton(host, 5)));
    host.keyBack();
    // The second press comes while the question is already open and must not put another dialog on
    // top of it.
    host.keyBack();
    ASSERT_EQ(host.all<PopLayer>().size(), 1u);
    PopLayer* dialog = host.first<PopLayer>();
    EXPECT_EQ(dialog->getParent(), chooser);
    EXPECT_EQ(dialog->getTag(), StartLayer::kDialogTag);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    // While the question is up, the choices cannot be touched.
    host.tap(GameHost::centreOf(flow::choiceButton(host, 0)));
    // Kind 5 was chosen before the question opened; a tap that got through to the grid would have
    // made it 0.
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 5);

    // The dialog's buttons are found by order: index 0 is no and index 1 is yes.
    host.tap(GameHost::centreOf(host.all<MenuImage>(dialog).at(0)));  // no
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    // Comparing the pointers shows that this is the same chooser and not a new one built after the
    // answer.
    EXPECT_EQ(host.first<StartLayer>(), chooser);
    EXPECT_EQ(highlights(host).at(0)->getParent(), flow::choiceButton(host, 5));
    EXPECT_NE(chooser->getNextButton(), nullptr);
    host.keyBack();
    EXPECT_NE(host.first<PopLayer>(), nullptr) << "the question can be asked again";
}

// A finger already on next when the back key opens the question lifts under the dialog: the
// press is dropped, the chooser and its question stay, and the grill is not opened.
TEST(StartLayer, NextPressedBeforeTheQuestionOpenedDoesNothingWhenLiftedUnderIt) {
    GameHost host;
    ASSERT_TRUE(host.started());
    StartLayer* chooser = flow::openChooser(host);
    ASSERT_NE(chooser, nullptr);
    host.tap(GameHost::centreOf(flow::choiceButton(host, 2)));
    ASSERT_NE(chooser->getNextButton(), nullptr);
    // Press, lift and the later tap all use this one stored point.
    const engine::Vec2 next = GameHost::centreOf(chooser->getNextButton());
    // The press and the lift are sent separately, since tap would finish both before the back key
    // could come between them.
    host.down(next.x, next.y);
    host.keyBack();
    host.up(next.x, next.y);
    // Elsewhere 0.2 s is enough for the grill to appear, so 0.3 s would show one that was opened
    // by mistake.
    host.wait(0.3);
    EXPECT_EQ(host.first<StartLayer>(), chooser);
    EXPECT_EQ(host.first<BakeHotDog>(), nullptr);
    // Next sets this flag when it works, so it would betray a press that got through even without
    // a grill on screen.
    EXPECT_FALSE(DataManager::getInstance()->getIsBake());
    ASSERT_NE(host.first<PopLayer>(), nullptr) << "the question is still up";

    // Answered no, the same button works again with a new press.
    host.tap(GameHost::centreOf(host.all<MenuImage>(host.first<PopLayer>()).at(0)));
    // The dialog has to be answered first, because while it is open it keeps touches from the
    // buttons below.
    host.tap(next);
    host.wait(0.2);
    EXPECT_NE(host.first<BakeHotDog>(), nullptr);
}

// Yes leads home; the sound switched off on the way stays off for the next start and chooser.
TEST(StartLayer, YesStartsOverAtHomeLeavingTheChoiceAsItWas) {
    GameHost host;
    ASSERT_TRUE(host.started());
    // No kind is chosen in this test, so the 4 set here must still be there after going home.
    DataManager::getInstance()->setHotdogIndex(4);  // the previous game's kind
    StartLayer* chooser = flow::openChooser(host);
    ASSERT_NE(chooser, nullptr);
    // The sound is on in a fresh game, so this one tap switches it off.
    host.tap(GameHost::centreOf(chooser->getSoundToggle()));
    host.keyBack();
    PopLayer* dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr);
    host.tap(GameHost::centreOf(host.all<MenuImage>(dialog).at(1)));  // yes
    // Two frames are enough because home appears directly; a move-in would still be running.
    host.frames(2);
    EXPECT_NE(host.first<HomeLayer>(), nullptr) << "no transition";
    EXPECT_EQ(host.first<StartLayer>(), nullptr);
    // The chooser must not stay on the stack under home, or each start-over would add another
    // scene.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), 4);

    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]")));
    host.wait(0.3);
    // The count covers the whole run: the one effect belongs to the first start, made while the
    // sound was still on.
    EXPECT_EQ(host.countAt("@audio effect Audios/start.mp3"), 1) << "the second start is silent";
    // The old pointer belongs to the chooser that was left, so it is fetched again before use.
    chooser = host.first<StartLayer>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(flow::pictureOf(chooser->getSoundToggle()->getSelectedItem()), "UI/btn_off@2x.png");
}

}  // namespace
