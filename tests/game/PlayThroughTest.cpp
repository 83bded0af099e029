// Whole games through the real screens at two frame shapes: home, the chooser, the grill held in
// the flames until next, the dish with a piece of every category, reset, a visit to the campfire
// and back, next with its captures, the result screen (a bite, a favourite, an album copy), a
// new game, the gallery (the favourite large, its album copy, its deletion), home. Checked by
// the node tree, the game state, the settings, the files written and the pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/widgets/BaseLayer.h"
#include "Classes/saved/DataManager.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/ItemButton.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/MyButton.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/result/ShareLayer.h"
#include "Classes/chooser/StartLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "game/WholeGame.h"

namespace {

namespace fs = std::filesystem;
using Cat = DecorationCatalogue;

struct Frame {
    int width, height;
};

std::ostream& operator<<(std::ostream& os, const Frame& f) { return os << f.width << "x" << f.height; }

class PlayThrough : public ::testing::TestWithParam<Frame> {
protected:
    static GameHost::Options options() {
        GameHost::Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
    PlayThrough() : host(options()) {}
    void SetUp() override { ASSERT_TRUE(host.started()); }

    std::string pictureOf(engine::Node* node) const {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? sprite->getFilePath() : std::string();
    }
    /// Pieces on the dish (the plate and the hot dog included) and on the extras layer.
    std::size_t piecesOn(engine::Node* layer) const { return host.all<MyButton>(layer).size(); }
    std::vector<fs::path> albumFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(host.picturesDir() + "/hot dog", ec)) files.push_back(e.path());
        return files;
    }

    GameHost host;
};

// Home to the dish and its captures, reset and the campfire between, the result screen, a new
// game and the gallery, and home again.
TEST_P(PlayThrough, AWholeGameFromHomeToTheGalleryAndHome) {
    const int kind = 4;
    const float w = host.visibleSize().width, h = host.visibleSize().height;

    // Home, then the chooser with the kind tapped.
    StartLayer* chooser = flow::openChooser(host);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(host.countAt("@host newsBlast"), 1);
    host.tap(GameHost::centreOf(flow::choiceButton(host, kind)));
    EXPECT_EQ(DataManager::getInstance()->getHotdogIndex(), kind);
    ASSERT_NE(chooser->getNextButton(), nullptr);
    host.tap(GameHost::centreOf(chooser->getNextButton()));
    flow::arrive(host, SceneFlow::Way::ChooserNext);

    // The grill: the fork in the flames cooks the hot dog through its stages until next shows.
    BakeHotDog* grill = host.first<BakeHotDog>();
    ASSERT_NE(grill, nullptr);
    EXPECT_TRUE(DataManager::getInstance()->getIsBake());
    EXPECT_EQ(flow::onFork(grill), flow::hotdogPicture(kind, 0));
    flow::Hand hand(host, grill);
    hand.grab();
    hand.hotdogTo(hand.inFire());
    host.wait(flow::kCookedSeconds);
    hand.release();
    EXPECT_NE(flow::onFork(grill).find("_3.png"), std::string::npos) << "not cooked: " << flow::onFork(grill);
    ASSERT_NE(grill->getNextItem(), nullptr);
    host.tap(GameHost::centreOf(grill->getNextItem()));
    flow::arrive(host, SceneFlow::Way::GrillNext);

    // The dish: a piece of every category, each where its rule puts it.
    DecorateLayer* dish = host.first<DecorateLayer>();
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(host.first<BakeHotDog>(), nullptr) << "the grill was replaced";
    const std::size_t startPieces = piecesOn(dish->getDishLayer());
    for (int c = 1; c <= Cat::kCategories; ++c) ASSERT_TRUE(whole::place(host, dish, c, 1)) << "category " << c;
    EXPECT_EQ(pictureOf(dish->getDishLayer()->getChildByTag(DecorateLayer::kPlateTag)), Cat::pictureFile(1, 1));
    EXPECT_EQ(pictureOf(dish->getBackgroundLayer()->getChildByTag(DecorateLayer::kBackgroundTag)),
              Cat::pictureFile(8, 1));
    EXPECT_EQ(piecesOn(dish->getExtrasLayer()), 1u);
    EXPECT_TRUE(DataManager::getInstance()->getIsHadExtras());
    // Bun, meat, sauce, veggies and a side joined the plate and the hot dog.
    EXPECT_EQ(piecesOn(dish->getDishLayer()), startPieces + 5);

    // Reset asks, and yes brings back plate 0 with the hot dog alone.
    host.tap(GameHost::centreOf(dish->getResetButton()));
    ASSERT_TRUE(whole::answer(host, dish, DecorateLayer::kResetDialogTag, true));
    host.wait(0.3);
    EXPECT_EQ(pictureOf(dish->getDishLayer()->getChildByTag(DecorateLayer::kPlateTag)), Cat::pictureFile(1, 0));
    EXPECT_EQ(piecesOn(dish->getDishLayer()), startPieces);
    EXPECT_EQ(piecesOn(dish->getExtrasLayer()), 0u);

    // A sauce and an extra again; then the campfire without its fork, whose next returns to the
    // same dish with the same pieces.
    ASSERT_TRUE(whole::place(host, dish, 4, 2));
    ASSERT_TRUE(whole::place(host, dish, 6, 3));
    const std::size_t dishPieces = piecesOn(dish->getDishLayer());
    if (dish->getListPage() != 0) {
        host.tap(GameHost::centreOf(dish->getBackButton()));
        host.wait(0.3);
    }
    host.tap(GameHost::centreOf(dish->getBackButton()));
    host.wait(0.3);
    BakeHotDog* campfire = host.first<BakeHotDog>();
    ASSERT_NE(campfire, nullptr);
    EXPECT_FALSE(DataManager::getInstance()->getIsBake());
    EXPECT_TRUE(campfire->getForkSprite() == nullptr || !campfire->getForkSprite()->isVisible());
    ASSERT_NE(campfire->getNextItem(), nullptr);
    host.tap(GameHost::centreOf(campfire->getNextItem()));
    host.wait(0.3);  // past the dish's guard against a double press as well
    ASSERT_EQ(host.first<DecorateLayer>(), dish);
    EXPECT_EQ(host.first<BakeHotDog>(), nullptr);
    EXPECT_EQ(piecesOn(dish->getDishLayer()), dishPieces);

    // Next writes the captures: the dish over transparency, the size of the screen; with the
    // extras over it they show at the middle what the screen shows there.
    const engine::Color4B onScreen = host.pixelAt(w / 2, h / 2);
    whole::pressNext(host, dish);
    engine::Image capture, extras;
    ASSERT_TRUE(capture.initWithImageFile(host.dataDir() + "hotdog0.png"));
    ASSERT_TRUE(extras.initWithImageFile(host.dataDir() + "extras0.png"));
    EXPECT_EQ(capture.getWidth(), static_cast<int>(w));
    EXPECT_EQ(capture.getHeight(), static_cast<int>(h));
    const uint8_t* px = capture.getData();
    EXPECT_EQ(px[3], 0) << "a corner of the dish capture is not transparent";
    const std::size_t middle = (static_cast<std::size_t>(capture.getHeight() / 2) * capture.getWidth() +
                                static_cast<std::size_t>(capture.getWidth() / 2)) * 4;
    EXPECT_EQ(px[middle + 3], 255);
    ASSERT_EQ(extras.getDataLen(), capture.getDataLen());
    const uint8_t* ex = extras.getData() + middle;
    const float a = ex[3] / 255.f;
    const uint8_t shown[3] = {onScreen.r, onScreen.g, onScreen.b};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a * ex[i] + (1 - a) * px[middle + i], shown[i], 3) << "channel " << i << " of the middle";

    // The result screen: the dish on its background; a bite shows what lies beneath it.
    ShareLayer* result = host.first<ShareLayer>();
    ASSERT_NE(result, nullptr);
    const engine::Vec2 bite(w / 2 - 40, h / 2 + 10);
    const engine::Color4B beforeBite = host.pixelAt(bite.x, bite.y);
    host.tap(bite.x, bite.y);
    host.frames(1);
    const engine::Color4B afterBite = host.pixelAt(bite.x, bite.y);
    EXPECT_NE(afterBite, beforeBite) << "the bite changed nothing";
    EXPECT_EQ(host.countAt("@audio effect Audios/eat.mp3"), 1);

    // A favourite, with the bite in it, and an album copy.
    ASSERT_TRUE(whole::addFavourite(host, result));
    EXPECT_EQ(GameSettings::getFileNumb(), 1);
    engine::Image favourite;
    ASSERT_TRUE(favourite.initWithImageFile(host.dataDir() + "hotdoged1.png"));
    EXPECT_EQ(favourite.getWidth(), static_cast<int>(w));
    host.tap(GameHost::centreOf(result->getActionButton(ShareLayer::Save)));
    host.wait(0.6);
    EXPECT_EQ(host.countAt(std::string("@alert ") + ShareLayer::kAlbumSavedText), 1);
    EXPECT_EQ(albumFiles().size(), 1u);

    // A new game leads to a fresh home screen alone on the stack: the dish is freed.
    ASSERT_TRUE(whole::newGameFromResult(host, result));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);

    // The gallery from home: the favourite large, copied into the album, then deleted.
    host.frames(1);
    engine::Node* favourites = nullptr;
    for (MenuImage* item : host.all<MenuImage>(host.first<HomeLayer>()))
        if (flow::pictureOf(item) == "UI/btn_myfav@2x.png") favourites = item;
    ASSERT_NE(favourites, nullptr);
    host.tap(GameHost::centreOf(favourites));
    flow::arrive(host, SceneFlow::Way::Favourites);
    MyFavLayer* gallery = host.first<MyFavLayer>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->getPaths(), std::vector<std::string>{host.dataDir() + "hotdoged1.png"});
    auto* grid = dynamic_cast<KDGridView*>(host.withTag(MyFavLayer::kGridTag));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->getMenu()->getChildrenCount(), 1u);
    host.tap(GameHost::centreOf(grid->getMenu()->getChildren().at(0)));
    engine::Node* large = host.withTag(MyFavLayer::kLargeViewTag);
    ASSERT_NE(large, nullptr);
    engine::Node* largeMenu = host.withTag(MyFavLayer::kLargeMenuTag, large);
    ASSERT_NE(largeMenu, nullptr);
    // The large picture is the favourite, drawn on the screen at its middle.
    auto* picture = dynamic_cast<engine::Sprite*>(host.withTag(MyFavLayer::kLargePictureTag, large));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getTexture(), nullptr);
    const engine::Vec2 shownAt = GameHost::centreOf(picture);
    const uint8_t* fav = favourite.getData() +
                         (static_cast<std::size_t>(favourite.getHeight() / 2) * favourite.getWidth() +
                          static_cast<std::size_t>(favourite.getWidth() / 2)) * 4;
    const engine::Color4B largeMiddle = host.pixelAt(shownAt.x, shownAt.y);
    EXPECT_NEAR(largeMiddle.r, fav[0], 8);
    EXPECT_NEAR(largeMiddle.g, fav[1], 8);
    EXPECT_NEAR(largeMiddle.b, fav[2], 8);
    host.tap(GameHost::centreOf(largeMenu->getChildren().at(1)));  // album
    host.wait(0.6);
    EXPECT_EQ(host.countAt(std::string("@alert ") + MyFavLayer::kSavedMessage), 1);
    EXPECT_EQ(albumFiles().size(), 2u);
    host.tap(GameHost::centreOf(largeMenu->getChildren().at(0)));  // close
    host.frames(1);
    EXPECT_EQ(host.withTag(MyFavLayer::kLargeViewTag), nullptr);

    host.tap(GameHost::centreOf(gallery->getEditSwitch()));
    grid = dynamic_cast<KDGridView*>(host.withTag(MyFavLayer::kGridTag));
    ASSERT_NE(grid, nullptr);
    ItemButton* mark = host.first<ItemButton>(grid);
    ASSERT_NE(mark, nullptr);
    host.tap(GameHost::centreOf(mark));
    ASSERT_TRUE(whole::answerOpen(host, gallery, true));
    host.frames(1);
    EXPECT_FALSE(fs::exists(host.dataDir() + "hotdoged1.png"));
    EXPECT_TRUE(gallery->getPaths().empty());
    EXPECT_EQ(GameSettings::getFileNumb(), 1) << "a deleted number is never handed out again";

    // Home again with the back key.
    host.keyBack();
    flow::arrive(host, SceneFlow::Way::GalleryBackKey);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Frames, PlayThrough, ::testing::Values(Frame{1136, 640}, Frame{960, 720}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
