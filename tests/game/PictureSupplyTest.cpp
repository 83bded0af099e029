// Pictures that arrive while the child plays (the browser fetches them in packs): a tap that
// leads to a screen, or opens a decoration category, whose pictures are not in yet is kept and
// acted on once they are, never dropped and never acted on with pictures missing; a kept way is
// forgotten when the child leaves the screen it was tapped on; the decoration screen names its
// categories' folders ahead in the bar's order, and so does the grill before it. And a child's quick tap (press and release
// between the same two frames, as on a slow phone) counts on every button of the way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/decoration/DecorateLayer.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/base/PictureSupply.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/chooser/StartLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace {

using Cat = DecorationCatalogue;

// A host whose pictures come when the test says: what is missing answers false.
class PictureSupplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        PictureSupply::configure([this](const std::string& what) {
            asked.insert(what);
            return missing.count(what) == 0;
        }, [this](const std::string& what) { ahead.push_back(what); });
        ASSERT_TRUE(host.started());
    }
    void TearDown() override { PictureSupply::configure({}, {}); }

    void tapStart() { host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]"))); }
    engine::ImageView* categoryButton(DecorateLayer* layer, int c) {
        for (engine::Widget* item : layer->getCategoryBar()->getItems())
            if (item->getTag() == c) return dynamic_cast<engine::ImageView*>(item);
        return nullptr;
    }
    // The icon files the open grid shows.
    std::set<std::string> gridIcons(DecorateLayer* layer) {
        std::set<std::string> icons;
        for (engine::Sprite* s : host.all<engine::Sprite>(layer->getGrid())) icons.insert(s->getFilePath());
        return icons;
    }
    static bool showsCategory(const std::set<std::string>& icons, int c) {
        for (const std::string& icon : icons)
            if (icon.find(Cat::folders(c).front()) != std::string::npos) return true;
        return false;
    }

    std::set<std::string> missing;
    std::set<std::string> asked;
    std::vector<std::string> ahead;
    GameHost host;
};

TEST_F(PictureSupplyTest, AWayToAScreenNotInYetIsKeptAndTakenOnceItsPicturesAre) {
    missing = {"StartLayer"};
    host.wait(HomeLayer::kLoadingSeconds + flow::kSettleSeconds);
    tapStart();
    host.wait(1.0);
    EXPECT_NE(host.first<HomeLayer>(), nullptr) << "the chooser opened without its pictures";
    EXPECT_EQ(host.first<StartLayer>(), nullptr);
    EXPECT_TRUE(asked.count("StartLayer"));
    missing.clear();
    host.frames(1);
    flow::arrive(host, SceneFlow::Way::Start);
    EXPECT_NE(host.first<StartLayer>(), nullptr) << "the kept tap was not acted on";
}

TEST_F(PictureSupplyTest, AKeptWayIsForgottenWhenTheChildLeavesItsScreen) {
    missing = {"StartLayer"};
    host.wait(HomeLayer::kLoadingSeconds + flow::kSettleSeconds);
    tapStart();
    host.wait(0.5);
    host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[1]")));  // favourites: in
    flow::arrive(host, SceneFlow::Way::Favourites);
    ASSERT_NE(host.first<MyFavLayer>(), nullptr);
    missing.clear();
    host.wait(0.5);
    EXPECT_NE(host.first<MyFavLayer>(), nullptr) << "a way kept on home was taken from the gallery";
    host.keyBack();
    flow::arrive(host, SceneFlow::Way::GalleryBackKey);
    host.wait(0.5);
    EXPECT_NE(host.first<HomeLayer>(), nullptr) << "a way kept on the home screen left was taken on the new one";
}

TEST_F(PictureSupplyTest, ACategoryNotInYetOpensOnceItsPicturesAreAndALaterTapWins) {
    DecorateLayer* layer = flow::openDecoration(host, 1);
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> barOrder;  // the icons, then the pieces
    for (std::size_t part : {0u, 1u})
        for (int c = 1; c <= Cat::kCategories; ++c) barOrder.push_back(Cat::folders(c).at(part));
    std::vector<std::string> twice = barOrder;  // by the grill, then by the decoration screen
    twice.insert(twice.end(), barOrder.begin(), barOrder.end());
    EXPECT_EQ(ahead, twice) << "the categories' folders are not named ahead in the bar's order";

    const int plates = Cat::Plates, buns = Cat::Buns, meat = Cat::Meat;
    missing = {Cat::folders(buns).front(), Cat::folders(meat).front()};
    host.tap(GameHost::centreOf(categoryButton(layer, buns)));
    host.wait(0.5);
    EXPECT_FALSE(layer->getGrid()->isVisible()) << "a category opened without its icons";
    missing.erase(Cat::folders(buns).front());
    host.frames(2);
    ASSERT_TRUE(layer->getGrid()->isVisible()) << "the kept category did not open once its icons were in";
    EXPECT_TRUE(showsCategory(gridIcons(layer), buns));

    // Meat is kept; plates, in, is tapped after it and shows; meat arriving later opens nothing.
    host.tap(GameHost::centreOf(categoryButton(layer, meat)));
    host.wait(0.2);
    EXPECT_TRUE(showsCategory(gridIcons(layer), buns));
    host.tap(GameHost::centreOf(categoryButton(layer, plates)));
    host.frames(2);
    EXPECT_TRUE(showsCategory(gridIcons(layer), plates));
    missing.clear();
    host.wait(0.3);
    EXPECT_TRUE(showsCategory(gridIcons(layer), plates)) << "a category tapped earlier opened over a later one";
    EXPECT_FALSE(showsCategory(gridIcons(layer), meat));
}

TEST_F(PictureSupplyTest, APieceChosenBeforeItsPictureIsInIsPlacedOnceItIs) {
    DecorateLayer* layer = flow::openDecoration(host, 1);
    ASSERT_NE(layer, nullptr);
    const int sauce = Cat::Sauce;
    missing = {Cat::folders(sauce).back()};
    const auto pieces = [&] { return host.all<engine::Node>(layer).size(); };
    // The sauces: on the bar's first page (the fourth button).
    host.tap(GameHost::centreOf(categoryButton(layer, sauce)));
    ASSERT_TRUE(layer->getGrid()->isVisible()) << "the grid waits for the pieces, not only for its icons";
    const std::size_t before = pieces();
    std::vector<engine::MenuItemSprite*> cells = host.all<engine::MenuItemSprite>(layer->getGrid());
    ASSERT_FALSE(cells.empty());
    host.tap(GameHost::centreOf(cells.front()));
    host.wait(0.5);
    EXPECT_FALSE(layer->getGrid()->isVisible());
    const std::size_t waiting = pieces();
    EXPECT_TRUE(asked.count(Cat::folders(sauce).back())) << "the pieces were not asked for";
    missing.clear();
    host.frames(2);
    EXPECT_GT(pieces(), waiting) << "the chosen sauce was not placed once its picture was in";
    EXPECT_LE(waiting, before) << "a sauce was placed before its picture was in";
}

// Press and release with no frame between them, then the game's frames.
void quickTap(GameHost& host, const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchInDesign(engine::TouchPhase::BEGAN, 0, GameHost::centreOf(node));
    dispatcher->dispatchTouchInDesign(engine::TouchPhase::ENDED, 0, GameHost::centreOf(node));
    host.frames(1);
}

TEST(QuickTap, StartNextAndTheCategoriesTakeAPressAndReleaseOfOneFrame) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(HomeLayer::kLoadingSeconds + flow::kSettleSeconds);
    quickTap(host, host.find("HomeLayer/Menu/MenuImage[0]"));
    flow::arrive(host, SceneFlow::Way::Start);
    ASSERT_NE(host.first<StartLayer>(), nullptr) << "Start";
    quickTap(host, flow::choiceButton(host, 1));
    host.wait(0.2);
    quickTap(host, host.first<StartLayer>()->getNextButton());
    flow::arrive(host, SceneFlow::Way::ChooserNext);
    BakeHotDog* grill = host.first<BakeHotDog>();
    ASSERT_NE(grill, nullptr) << "the chooser's next";
    flow::Hand hand(host, grill);
    hand.grab();
    hand.hotdogTo(hand.inFire());
    host.wait(8.1);
    hand.release();
    quickTap(host, grill->getNextItem());
    flow::arrive(host, SceneFlow::Way::GrillNext);
    EXPECT_NE(host.first<DecorateLayer>(), nullptr) << "the grill's next";
}

TEST(QuickTap, EveryCategoryButtonTakesAPressAndReleaseOfOneFrame) {
    GameHost host;
    ASSERT_TRUE(host.started());
    DecorateLayer* layer = flow::openDecoration(host, 1);
    ASSERT_NE(layer, nullptr);
    for (int c : {1, 2, 3, 4}) {
        engine::Widget* button = nullptr;
        for (engine::Widget* item : layer->getCategoryBar()->getItems())
            if (item->getTag() == c) button = item;
        quickTap(host, button);
        host.wait(0.2);
        EXPECT_TRUE(layer->getGrid()->isVisible()) << "category " << c;
    }
}

}  // namespace
