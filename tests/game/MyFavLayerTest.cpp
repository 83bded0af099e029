// The favourites gallery, opened from the real home screen over favourites written into the data
// folder: its layout, the listing with gaps, the large view and what it holds off, the delete
// mode, album copies, unreadable favourites, and the thumbnails' size, key and file.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/saved/DataManager.h"
#include "FavouritePictures.h"
#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/saved/GameSettings.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/ItemButton.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/saved/StoredPictures.h"
#include "Classes/widgets/FingerTarget.h"
#include "engine/render/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ScrollView.h"
#include "game/GameHost.h"

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Vec2;

namespace {

const Color4B kRed(220, 30, 30, 255), kGreen(30, 200, 60, 255), kBlue(30, 60, 220, 255);

bool near(const Color4B& a, const Color4B& b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string str(const Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

GameHost::Options frame(int w, int h) {
    GameHost::Options options;
    options.width = w;
    options.height = h;
    return options;
}

class GalleryTest : public ::testing::Test {
protected:
    explicit GalleryTest(GameHost::Options options = GameHost::Options()) : host(options) {}
    void SetUp() override { ASSERT_TRUE(host.started()); }

    std::string path(int n) const { return host.dataDir() + StoredPictures::favouriteName(n); }
    /// Favourite n: a picture of the visible size in one colour, as the result screen stores it.
    void writeFavourite(int n, Color4B colour) {
        const engine::Size size = host.visibleSize();
        writeFavouriteSized(n, colour, static_cast<int>(size.width), static_cast<int>(size.height));
    }
    /// Favourite n as a picture of w × h pixels in one colour (saved on a screen of another size).
    void writeFavouriteSized(int n, Color4B colour, int w, int h) {
        std::vector<uint8_t> px;
        px.reserve(static_cast<std::size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {colour.r, colour.g, colour.b, colour.a});
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(px.data(), w, h));
        ASSERT_TRUE(image.saveToFile(path(n), engine::Image::Format::PNG));
    }
    /// Favourites 1 … count as tools/favourites draws them: a dozen distinct pictures of the
    /// visible size, the others hard links to them (the gallery tells them apart by number).
    void writeManyFavourites(int count) {
        const int distinct = 12;
        const engine::Size size = host.visibleSize();
        for (int n = 1; n <= std::min(count, distinct); ++n) {
            engine::Image picture;
            ASSERT_TRUE(favourites::compose(HOTDOG_ASSET_DIR, static_cast<int>(size.width),
                                            static_cast<int>(size.height), n, picture));
            ASSERT_TRUE(picture.saveToFile(path(n), engine::Image::Format::PNG));
        }
        for (int n = distinct + 1; n <= count; ++n) fs::create_hard_link(path((n - 1) % distinct + 1), path(n));
    }
    /// Favourite n cut short: the file is there but is no picture.
    void writeTruncatedFavourite(int n) {
        writeFavourite(n, kGreen);
        fs::resize_file(path(n), 100);
    }
    /// Records fileNumb (negative: none) and opens the gallery with the home screen's button.
    MyFavLayer* open(int fileNumb) {
        if (fileNumb >= 0) GameSettings::setFileNumb(fileNumb);
        host.frames(2);  // the home buttons come with the second frame
        engine::Node* favourites = host.find("HomeLayer/Menu/MenuImage[1]");
        if (!favourites) return nullptr;
        host.tap(GameHost::centreOf(favourites));
        host.wait(0.25);  // the 0.2 s move-in
        return host.find("MyFavLayer") ? host.first<MyFavLayer>() : nullptr;
    }
    KDGridView* grid() const { return dynamic_cast<KDGridView*>(host.withTag(MyFavLayer::kGridTag)); }
    std::vector<engine::Node*> cells() const {
        std::vector<engine::Node*> out;
        if (KDGridView* g = grid())
            for (engine::Node* cell : g->getMenu()->getChildren()) out.push_back(cell);
        return out;
    }
    /// The thumbnail of a cell (the node the adapter tagged 169).
    static engine::Sprite* thumbnailOf(engine::Node* cell) {
        return dynamic_cast<engine::Sprite*>(cell->getChildByTag(169));
    }
    ItemButton* markOf(engine::Node* cell) const { return host.first<ItemButton>(cell); }
    engine::Node* largeView() const { return host.withTag(MyFavLayer::kLargeViewTag); }
    engine::Sprite* largePicture() const {
        engine::Node* view = largeView();
        return view ? dynamic_cast<engine::Sprite*>(host.withTag(MyFavLayer::kLargePictureTag, view)) : nullptr;
    }
    /// The large view's close (0) or album (1) button.
    engine::Node* largeButton(int which) const {
        engine::Node* menu = host.withTag(MyFavLayer::kLargeMenuTag, largeView());
        return menu ? menu->getChildren().at(static_cast<std::size_t>(which)) : nullptr;
    }
    /// The delete question's yes.
    void answerYes() {
        auto* menu = host.first<engine::Menu>(host.first<PopLayer>());
        ASSERT_NE(menu, nullptr);
        host.tap(GameHost::centreOf(menu->getChildren().at(1)));
    }
    std::vector<std::string> albumFiles() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(host.picturesDir() + "/hot dog", ec)) out.push_back(e.path().string());
        return out;
    }

    GameHost host;
};

// GalleryTest's helpers on a screen of another size.
class GalleryTestHost : public GalleryTest {
public:
    explicit GalleryTestHost(GameHost::Options options) : GalleryTest(options) {}
    void TestBody() override {}
    using GalleryTest::cells;
    using GalleryTest::largeButton;
    using GalleryTest::largePicture;
    using GalleryTest::largeView;
    using GalleryTest::markOf;
    using GalleryTest::grid;
    using GalleryTest::host;
    using GalleryTest::open;
    using GalleryTest::writeFavourite;
};

TEST(MyFavLayer, TitleButtonsAndGridStandWhereTheirSizesPutThemAndAnEmptyGalleryStillSwitches) {
    for (auto size : {std::make_pair(1136, 640), std::make_pair(960, 720)}) {
        GameHost host(frame(size.first, size.second));
        ASSERT_TRUE(host.started());
        host.frames(2);  // the home buttons come with the second frame
        host.tap(GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[1]")));  // no "fileNumb" at all
        host.wait(0.25);
        MyFavLayer* gallery = host.first<MyFavLayer>();
        ASSERT_NE(gallery, nullptr);
        const float W = host.visibleSize().width, H = host.visibleSize().height;
        SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));

        auto* bar = dynamic_cast<engine::Sprite*>(host.withTag(MyFavLayer::kBarTag));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getFilePath(), "UI/bar@2x.png");
        EXPECT_EQ(bar->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(bar->getScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(bar->getPositionY(), H - bar->getContentSize().height / 2);
        auto* title = host.first<engine::Label>(gallery);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "My Favorites");
        EXPECT_FLOAT_EQ(title->getPositionY(), H - title->getContentSize().height);

        engine::MenuItemToggle* edit = gallery->getEditSwitch();
        ASSERT_NE(edit, nullptr);
        auto* home = dynamic_cast<engine::MenuItem*>(edit->getParent()->getChildren().at(0));
        ASSERT_NE(home, nullptr);
        EXPECT_FLOAT_EQ(home->getPositionX(), home->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(home->getPositionY(), H - home->getContentSize().height);
        EXPECT_FLOAT_EQ(edit->getPositionX(), W - edit->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(edit->getPositionY(), H - home->getContentSize().height);
        for (engine::Node* n : {static_cast<engine::Node*>(home), static_cast<engine::Node*>(edit)}) {
            const engine::Rect box = n->getWorldBoundingBox();
            EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= W + 0.01f && box.getMaxY() <= H);
        }

        KDGridView* grid = dynamic_cast<KDGridView*>(host.withTag(MyFavLayer::kGridTag));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getLocalZOrder(), 9);
        EXPECT_FLOAT_EQ(grid->getContentSize().width, W / 8 * 7);
        EXPECT_FLOAT_EQ(grid->getContentSize().height, H / 8 * 7);
        EXPECT_FLOAT_EQ(grid->getPositionX(), W / 2);
        EXPECT_FLOAT_EQ(grid->getPositionY(), H / 8 * 3);
        EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);

        // The switch turns even with nothing to delete, and back.
        for (unsigned shown : {1u, 0u}) {
            host.tap(GameHost::centreOf(edit));
            EXPECT_EQ(edit->getSelectedIndex(), shown);
            EXPECT_EQ(DataManager::getInstance()->getIsEdit(), shown == 0);
            EXPECT_EQ(gallery->isEditFlag(), shown == 0);
            ASSERT_NE(host.withTag(MyFavLayer::kGridTag), nullptr) << "the grid is rebuilt";
        }
    }
}

TEST_F(GalleryTest, GapsAreSkippedAndTheSecondCellOpensTheThirdFavouriteOverEverythingElse) {
    writeFavourite(1, kRed);
    writeFavourite(2, kGreen);
    writeFavourite(3, kBlue);
    fs::remove(path(2));
    MyFavLayer* gallery = open(3);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->getPaths(), (std::vector<std::string>{path(1), path(3)}));
    std::vector<engine::Node*> shown = cells();
    ASSERT_EQ(shown.size(), 2u);

    // Each cell shows its favourite's thumbnail, a quarter of the picture, on white.
    const Vec2 second = GameHost::centreOf(shown[1]);
    EXPECT_TRUE(near(host.pixelAt(second.x, second.y), kBlue)) << str(host.pixelAt(second.x, second.y));
    const engine::Rect cellBox = shown[1]->getWorldBoundingBox();
    EXPECT_EQ(host.pixelAt(cellBox.getMinX() + 2, cellBox.getMidY()), Color4B(255, 255, 255, 255));
    engine::Texture2D* thumbnail = thumbnailOf(shown[1])->getTexture();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->getPixelsWide(), 284);
    EXPECT_EQ(thumbnail->getPixelsHigh(), 160);
    EXPECT_EQ(thumbnail->getPath(), FavouriteThumbnail::cacheKeyFor(path(3)));

    host.tap(second);
    ASSERT_NE(largeView(), nullptr);
    EXPECT_EQ(largeView()->getLocalZOrder(), 100);
    EXPECT_EQ(gallery->getIndex(), 1);
    ASSERT_NE(largePicture(), nullptr);
    EXPECT_EQ(largePicture()->getFilePath(), path(3)) << "the large view shows the full picture";
    const float W = host.visibleSize().width, H = host.visibleSize().height;
    EXPECT_TRUE(near(host.pixelAt(W / 2, H / 2), kBlue));

    // While it is open nothing beneath answers: not the grid, the home button or the switch.
    host.tap(GameHost::centreOf(shown[0]));
    host.tap(20, H - 60);                               // the home button's part outside the panel
    // The switch's lower corner: its upper part lies under the close mark's touch area.
    const engine::Rect editSwitch = gallery->getEditSwitch()->getWorldBoundingBox();
    host.tap(editSwitch.getMinX() + 4, editSwitch.getMinY() + 4);
    host.wait(0.2);
    EXPECT_EQ(host.first<MyFavLayer>(), gallery);
    EXPECT_EQ(gallery->getIndex(), 1);
    EXPECT_EQ(gallery->getEditSwitch()->getSelectedIndex(), 0u);
    EXPECT_TRUE(DataManager::getInstance()->getIsEdit());

    // Closing gives the full picture back; the first cell then opens the first favourite.
    host.tap(GameHost::centreOf(largeButton(0)));
    EXPECT_EQ(largeView(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(path(3)), nullptr);
    host.tap(GameHost::centreOf(cells()[0]));
    ASSERT_NE(largePicture(), nullptr);
    EXPECT_EQ(largePicture()->getFilePath(), path(1));

    // The back key still goes home, at once, and the thumbnails leave the cache with the gallery.
    host.keyBack();
    host.frames(1);
    EXPECT_NE(host.first<HomeLayer>(), nullptr);
    EXPECT_EQ(host.first<MyFavLayer>(), nullptr);
    for (int n : {1, 3})
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(FavouriteThumbnail::cacheKeyFor(path(n))), nullptr);
}

TEST_F(GalleryTest, DeleteModeOpensBesideTheMarkAsksOnItAndStaysAfterADeletion) {
    writeFavourite(1, kRed);
    writeFavourite(2, kGreen);
    writeFavourite(3, kBlue);
    MyFavLayer* gallery = open(3);
    ASSERT_NE(gallery, nullptr);
    for (engine::Node* cell : cells()) EXPECT_EQ(markOf(cell), nullptr);
    host.tap(GameHost::centreOf(gallery->getEditSwitch()));
    EXPECT_FALSE(DataManager::getInstance()->getIsEdit());
    EXPECT_EQ(gallery->getEditSwitch()->getSelectedIndex(), 1u) << "the switch shows done";
    std::vector<engine::Node*> shown = cells();
    ASSERT_EQ(shown.size(), 3u);
    engine::Node* home = gallery->getEditSwitch()->getParent()->getChildren().at(0);
    for (int i = 0; i < 3; ++i) {
        ItemButton* mark = markOf(shown[static_cast<std::size_t>(i)]);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getTag(), i);
        // No part of a mark hides under the buttons, which would take its touch.
        const engine::Rect box = mark->getWorldBoundingBox();
        EXPECT_FALSE(box.intersectsRect(gallery->getEditSwitch()->getWorldBoundingBox())) << i;
        EXPECT_FALSE(box.intersectsRect(home->getWorldBoundingBox())) << i;
    }

    // Beside the mark the thumbnail still opens large.
    host.tap(GameHost::centreOf(shown[0]));
    ASSERT_NE(largePicture(), nullptr);
    EXPECT_EQ(largePicture()->getFilePath(), path(1));
    host.tap(GameHost::centreOf(largeButton(0)));
    ASSERT_EQ(largeView(), nullptr);

    // On the mark it asks first; yes deletes the picture and its thumbnail file.
    ASSERT_TRUE(fs::exists(FavouriteThumbnail::filePathFor(path(2))));
    host.tap(GameHost::centreOf(markOf(shown[1])));
    PopLayer* question = host.first<PopLayer>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(host.first<engine::Label>(question)->getString(), "  Are you sure you want to delete your hot dog?");
    EXPECT_TRUE(fs::exists(path(2)));
    answerYes();
    host.frames(1);
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    EXPECT_FALSE(fs::exists(path(2)));
    EXPECT_FALSE(fs::exists(FavouriteThumbnail::filePathFor(path(2))));
    EXPECT_EQ(gallery->getPaths(), (std::vector<std::string>{path(1), path(3)}));
    shown = cells();
    ASSERT_EQ(shown.size(), 2u);
    for (engine::Node* cell : shown) EXPECT_NE(markOf(cell), nullptr) << "still in delete mode";
    EXPECT_FALSE(DataManager::getInstance()->getIsEdit());
    EXPECT_EQ(gallery->getEditSwitch()->getSelectedIndex(), 1u);
    EXPECT_EQ(GameSettings::getFileNumb(), 3) << "nothing is renumbered";

    // Left in delete mode, the gallery comes back in the normal view.
    host.keyBack();
    host.frames(1);
    EXPECT_FALSE(DataManager::getInstance()->getIsEdit());
    gallery = open(-1);
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(DataManager::getInstance()->getIsEdit());
    EXPECT_EQ(gallery->getEditSwitch()->getSelectedIndex(), 0u);
    for (engine::Node* cell : cells()) EXPECT_EQ(markOf(cell), nullptr);
}

// On a 6-inch phone (2400 x 1080) the small marks are as easy to hit as the round buttons: the
// large view's close mark and a delete mark answer a finger a little short of half the target
// away from their middle, on every side and corner, and the close mark nothing further out.
TEST(MyFavLayer, TheCloseMarkAndTheDeleteMarksAnswerOverAFingersWidth) {
    GalleryTestHost t(frame(2400, 1080));
    ASSERT_TRUE(t.host.started());
    t.writeFavourite(1, kRed);
    t.writeFavourite(2, kBlue);
    MyFavLayer* gallery = t.open(2);
    ASSERT_NE(gallery, nullptr);
    const float reach = kFingerTarget / 2 - 4, beyond = kFingerTarget / 2 + 6;
    const Vec2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}};
    for (const Vec2& side : sides) {
        SCOPED_TRACE(std::to_string(side.x) + "," + std::to_string(side.y));
        t.host.tap(GameHost::centreOf(t.cells().at(0)));
        ASSERT_NE(t.largeView(), nullptr);
        const Vec2 close = GameHost::centreOf(t.largeButton(0));
        EXPECT_LT(t.largeButton(0)->getWorldBoundingBox().size.width, kFingerTarget) << "the picture stays small";
        if (side.x == 0 || side.y == 0) {
            t.host.tap(close + side * beyond);
            EXPECT_NE(t.largeView(), nullptr) << "too far from the close mark";
        }
        t.host.tap(close + side * reach);
        EXPECT_EQ(t.largeView(), nullptr) << "the close mark did not answer";
    }
    t.host.tap(GameHost::centreOf(gallery->getEditSwitch()));
    ItemButton* mark = t.markOf(t.cells().at(1));
    ASSERT_NE(mark, nullptr);
    const Vec2 centre = GameHost::centreOf(mark);
    for (const Vec2& side : sides) {
        SCOPED_TRACE(std::to_string(side.x) + "," + std::to_string(side.y));
        t.host.tap(centre + side * reach);
        PopLayer* question = t.host.first<PopLayer>();
        ASSERT_NE(question, nullptr) << "the delete mark did not answer";
        t.host.tap(GameHost::centreOf(t.host.first<engine::Menu>(question)->getChildren().at(0)));  // no
        ASSERT_EQ(t.host.first<PopLayer>(), nullptr);
    }
    EXPECT_EQ(gallery->getPaths().size(), 2u);
}

// A favourite kept on a screen of another shape (1136 x 640) opened at 960 x 720: the large view
// shows the whole picture in its own shape inside the white panel, clear of the close and album
// buttons, and the album copy is the whole picture, no band cut off or added.
TEST(MyFavLayer, AFavouriteKeptAtAnotherShapeFitsTheLargeViewAndIsCopiedWhole) {
    GalleryTestHost t(frame(960, 720));
    ASSERT_TRUE(t.host.started());
    // Red with a blue frame along its edges, so a crop or a band shows at the corners.
    std::vector<uint8_t> px;
    const int w = 1136, h = 640;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
            const Color4B c = edge ? kBlue : kRed;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRawData(px.data(), w, h));
    ASSERT_TRUE(picture.saveToFile(t.host.dataDir() + StoredPictures::favouriteName(1), engine::Image::Format::PNG));
    ASSERT_NE(t.open(1), nullptr);
    t.host.tap(GameHost::centreOf(t.cells().at(0)));
    engine::Sprite* large = t.largePicture();
    ASSERT_NE(large, nullptr);
    EXPECT_FLOAT_EQ(large->getScaleX(), large->getScaleY()) << "the picture keeps its shape";
    const engine::Rect box = large->getWorldBoundingBox();
    const engine::Rect panel = large->getParent()->getWorldBoundingBox();
    EXPECT_TRUE(panel.containsPoint(box.origin) && panel.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
        << "the picture overflows its panel";
    for (int which : {0, 1})
        EXPECT_FALSE(box.intersectsRect(t.largeButton(which)->getWorldBoundingBox())) << "button " << which;
    // The frame shows on every side of the picture as the screen draws it.
    for (const Vec2& p : {Vec2(box.getMinX() + 2, box.getMidY()), Vec2(box.getMaxX() - 2, box.getMidY()),
                          Vec2(box.getMidX(), box.getMinY() + 2), Vec2(box.getMidX(), box.getMaxY() - 2)})
        EXPECT_TRUE(near(t.host.pixelAt(p.x, p.y), kBlue, 40)) << p.x << "," << p.y << " " << str(t.host.pixelAt(p.x, p.y));

    t.host.tap(GameHost::centreOf(t.largeButton(1)));
    t.host.wait(0.6);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(t.host.picturesDir() + "/hot dog")) files.push_back(e.path().string());
    ASSERT_EQ(files.size(), 1u);
    engine::Image copy;
    ASSERT_TRUE(copy.initWithImageFile(files[0]));
    EXPECT_EQ(copy.getWidth(), w);
    EXPECT_EQ(copy.getHeight(), h);
    for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}})
        EXPECT_TRUE(near(copy.getPixel(x, y), kBlue, 12)) << x << "," << y << " " << str(copy.getPixel(x, y));
    EXPECT_TRUE(near(copy.getPixel(w / 2, h / 2), kRed, 12));
}

// Cell index of a cell of the gallery's grid.
int indexOf(engine::Node* cell) {
    for (engine::Node* up = cell->getParent(); up; up = up->getParent())
        if (auto* grid = dynamic_cast<KDGridView*>(up)) return grid->indexOf(cell);
    return -1;
}

// With 1,000 favourites, wherever the grid is scrolled to: every cell the child can see exists,
// stands where the layout puts cell i, shows favourite i's thumbnail (named so in the tree) and,
// in delete mode, carries the mark tagged i; a tap on it opens favourite i large. Only the cells
// near the window exist, and only they hold thumbnail textures.
TEST_F(GalleryTest, AThousandFavouritesShowTheRightCellsWhereverTheGridIsScrolled) {
    const int count = 1000;
    writeManyFavourites(count);
    MyFavLayer* gallery = open(count);
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->getPaths().size(), static_cast<std::size_t>(count));
    const float W = host.visibleSize().width, H = host.visibleSize().height;
    const float cellW = W / 4, cellH = H / 5, pitch = cellH + 60;
    const int rows = (count + 2) / 3;

    for (bool deleteMode : {false, true}) {
        SCOPED_TRACE(deleteMode ? "delete mode" : "normal view");
        if (deleteMode) host.tap(GameHost::centreOf(gallery->getEditSwitch()));
        KDGridView* g = grid();
        ASSERT_NE(g, nullptr);
        engine::ScrollView* view = g->getScrollView();
        const float top = view->getContentOffset().y;  // the first row in view
        ASSERT_LT(top, -pitch * (rows - 5));
        const engine::Rect window = g->getWorldBoundingBox();
        const float seenBottom = std::max(window.getMinY(), 0.f), seenTop = std::min(window.getMaxY(), H);
        const int rowsNear = static_cast<int>(std::ceil(window.size.height / pitch)) + 1 + 2 * KDGridView::kLinesAhead;

        for (float y : {top, top + pitch * 1.5f, top + pitch * 17.3f, top / 2, top * 0.13f, -pitch * 0.5f, 0.f}) {
            SCOPED_TRACE("offset " + std::to_string(y));
            view->setContentOffset(Vec2(0, y));
            host.frames(1);
            // A frame waits a little for the thumbnails in view; on a loaded machine one may come
            // a frame or two later (its cell shows empty meanwhile), never not at all.
            for (int i = 0; i < 600 && gallery->isLoadingThumbnails(); ++i) host.frames(1);
            std::vector<engine::Node*> shown = cells();
            EXPECT_LE(shown.size(), static_cast<std::size_t>(rowsNear * 3));
            std::map<int, engine::Node*> byIndex;
            for (engine::Node* cell : shown) byIndex[indexOf(cell)] = cell;

            const float containerTop = window.getMinY() + y + view->getContainer()->getContentSize().height;
            int seen = 0, firstSeen = -1;
            for (int i = 0; i < count; ++i) {
                const int row = i / 3, column = i % 3;
                const float cellTop = containerTop - g->m_TopMargin - row * pitch;
                if (cellTop - cellH >= seenTop || cellTop <= seenBottom) continue;  // not seen
                ++seen;
                if (firstSeen < 0) firstSeen = i;
                auto it = byIndex.find(i);
                ASSERT_NE(it, byIndex.end()) << "no cell " << i << " where the child sees it";
                engine::Node* cell = it->second;
                const engine::Rect box = cell->getWorldBoundingBox();
                EXPECT_NEAR(box.getMinX(), window.getMinX() + g->m_LeftMargin + column * (cellW + 30), 0.01) << i;
                EXPECT_NEAR(box.getMaxY(), cellTop, 0.01) << i;
                engine::Sprite* thumbnail = thumbnailOf(cell);
                ASSERT_NE(thumbnail, nullptr);
                ASSERT_NE(thumbnail->getTexture(), nullptr) << "cell " << i << " is seen without its thumbnail";
                EXPECT_EQ(thumbnail->getTexture()->getPath(), FavouriteThumbnail::cacheKeyFor(path(i + 1)));
                EXPECT_EQ(thumbnail->getFilePath(), StoredPictures::favouriteName(i + 1) + "#thumbnail");
                ItemButton* mark = markOf(cell);
                if (deleteMode) {
                    ASSERT_NE(mark, nullptr) << i;
                    EXPECT_EQ(mark->getTag(), i);
                } else {
                    EXPECT_EQ(mark, nullptr) << i;
                }
            }
            EXPECT_GE(seen, 6);
            int thumbnails = 0;
            for (int n = 1; n <= count; ++n)
                thumbnails += engine::TextureCache::getInstance()->getTextureForKey(FavouriteThumbnail::cacheKeyFor(path(n))) ? 1 : 0;
            EXPECT_LE(thumbnails, static_cast<int>(shown.size())) << "textures only for the cells near the window";

            // The first cell fully in the window and on the screen opens its own favourite.
            for (int i = firstSeen; i < firstSeen + 6; ++i) {
                engine::Node* cell = byIndex[i];
                const engine::Rect box = cell->getWorldBoundingBox();
                if (box.getMaxY() > seenTop || box.getMinY() < seenBottom) continue;
                host.tap(box.getMinX() + 20, box.getMinY() + 20);  // beside the mark
                ASSERT_NE(largePicture(), nullptr) << i;
                EXPECT_EQ(largePicture()->getFilePath(), path(i + 1));
                host.tap(GameHost::centreOf(largeButton(0)));
                break;
            }
            EXPECT_EQ(largeView(), nullptr);
        }
    }
}

// At the end of its scroll, whatever the screen's shape, the last row lies wholly on the screen
// inside the grid's window: the grid keeps its size and place, its content reaches further.
TEST(MyFavLayer, TheLastRowScrollsFullyIntoView) {
    // Slow drags all the way, and single drags and quick flicks a child scrolls with that end
    // within a row of the end (they came to rest on the row before it, the last row cut).
    struct Drags {
        float length;  // of the screen's height
        double seconds;
        int count;
    };
    for (Drags drags : {Drags{0.5f, 0.3, 6}, Drags{0.3f, 0.3, 1}, Drags{0.3f, 0.1, 1}, Drags{0.25f, 0.05, 1}})
    for (auto size : {std::make_pair(1136, 640), std::make_pair(960, 720), std::make_pair(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second) + ", " +
                     std::to_string(drags.count) + " drags of " + std::to_string(drags.seconds) + " s");
        GalleryTestHost t(frame(size.first, size.second));
        ASSERT_TRUE(t.host.started());
        for (int n = 1; n <= 12; ++n) t.writeFavourite(n, n % 2 ? kRed : kBlue);
        ASSERT_NE(t.open(12), nullptr);
        KDGridView* g = t.grid();
        ASSERT_NE(g, nullptr);
        const float W = t.host.visibleSize().width, H = t.host.visibleSize().height;
        EXPECT_FLOAT_EQ(g->getContentSize().height, H / 8 * 7);
        EXPECT_FLOAT_EQ(g->getPositionY(), H / 8 * 3);
        // Drags upwards until the content goes no further.
        for (int i = 0; i < drags.count; ++i) {
            t.host.drag(W / 2, H * 0.2f, W / 2, H * (0.2f + drags.length), drags.seconds);
            t.host.wait(1.0);
        }
        EXPECT_TRUE(g->isNearToLeftTopSide()) << "offset 0 shows the content's end";
        const engine::Rect window = g->getWorldBoundingBox();
        std::vector<engine::Node*> shown = t.cells();
        int last = 0;
        for (engine::Node* cell : shown) last += indexOf(cell) >= 9 ? 1 : 0;
        EXPECT_EQ(last, 3);
        for (engine::Node* cell : shown) {
            if (indexOf(cell) < 9) continue;
            const engine::Rect box = cell->getWorldBoundingBox();
            EXPECT_GE(box.getMinY(), 0.f) << "cell " << indexOf(cell) << " reaches below the screen";
            EXPECT_GE(box.getMinY(), window.getMinY());
            EXPECT_LE(box.getMaxY(), window.getMaxY());
            const Vec2 centre = GameHost::centreOf(cell);
            EXPECT_TRUE(near(t.host.pixelAt(centre.x, box.getMinY() + 30), indexOf(cell) % 2 ? kBlue : kRed))
                << "the bottom of cell " << indexOf(cell) << " shows its thumbnail";
        }
        // At rest, with its thumbnails made, the gallery leaves the screen still.
        MyFavLayer* gallery = t.host.first<MyFavLayer>();
        for (int i = 0; i < 400 && gallery->isLoadingThumbnails(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            t.host.frames(1);
        }
        EXPECT_FALSE(gallery->isLoadingThumbnails());
        t.host.frames(3);
        EXPECT_GT(engine::Director::getInstance()->secondsUntilChange(), 0.0);
    }
}

TEST_F(GalleryTest, EachAlbumCopyWritesAFileAndSaysSoAndAFailedOneSaysItFailed) {
    writeFavourite(1, kRed);
    MyFavLayer* gallery = open(1);
    ASSERT_NE(gallery, nullptr);
    host.tap(GameHost::centreOf(cells().at(0)));
    ASSERT_NE(largeView(), nullptr);
    const std::string saved = std::string("@alert ") + MyFavLayer::kSavedMessage;
    const std::string failed = std::string("@alert ") + MyFavLayer::kNotSavedMessage;

    host.tap(GameHost::centreOf(largeButton(1)));
    host.wait(0.1);
    host.tap(GameHost::centreOf(largeButton(1)));
    EXPECT_TRUE(albumFiles().empty()) << "the copy is made half a second after the tap";
    host.wait(0.6);
    std::vector<std::string> files = albumFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(host.countAt(saved), 2);
    engine::Image copy;
    ASSERT_TRUE(copy.initWithImageFile(files[0]));
    EXPECT_EQ(copy.getWidth(), static_cast<int>(host.visibleSize().width));
    EXPECT_TRUE(near(copy.getPixel(copy.getWidth() / 2, copy.getHeight() / 2), kRed, 8));

    // An album that cannot be written to: the child is told, not told it worked.
    for (const std::string& f : files) fs::remove(f);
    fs::remove(host.picturesDir() + "/hot dog");
    std::ofstream(host.picturesDir() + "/hot dog") << "not a folder";
    host.tap(GameHost::centreOf(largeButton(1)));
    host.wait(0.6);
    EXPECT_EQ(host.countAt(failed), 1);
    EXPECT_EQ(host.countAt(saved), 2);
}

// The copy asked for is written even when the child goes home before it is due, and its
// message shows on the home screen.
TEST_F(GalleryTest, AnAlbumCopyTappedJustBeforeGoingHomeIsStillWrittenAndTold) {
    writeFavourite(1, kRed);
    ASSERT_NE(open(1), nullptr);
    host.tap(GameHost::centreOf(cells().at(0)));
    ASSERT_NE(largeView(), nullptr);
    host.tap(GameHost::centreOf(largeButton(1)));
    host.wait(0.1);
    host.keyBack();
    host.frames(1);
    ASSERT_EQ(host.first<MyFavLayer>(), nullptr);
    ASSERT_NE(host.first<HomeLayer>(), nullptr);
    host.wait(0.5);
    std::vector<std::string> files = albumFiles();
    ASSERT_EQ(files.size(), 1u);
    engine::Image copy;
    ASSERT_TRUE(copy.initWithImageFile(files[0]));
    EXPECT_TRUE(near(copy.getPixel(copy.getWidth() / 2, copy.getHeight() / 2), kRed, 8));
    EXPECT_EQ(host.countAt(std::string("@alert ") + MyFavLayer::kSavedMessage), 1);
}

// Files that block whoever opens them (a FIFO with no writer) or cannot be opened at all (a
// socket), as thumbnails and as favourites: the gallery opens at once, passes the favourites
// that are no files over, and makes the thumbnails of the others from their pictures.
TEST_F(GalleryTest, FifosAndSocketsAmongTheFilesArePassedOverWithoutWaiting) {
    for (int n : {1, 3}) writeFavourite(n, kRed);
    const std::string thumbnails = host.dataDir() + ".thumbnails/";
    fs::create_directories(thumbnails);
    ASSERT_EQ(::mkfifo((thumbnails + StoredPictures::favouriteName(1)).c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(path(2).c_str(), 0644), 0);
    std::vector<int> sockets;
    for (const std::string& at : {thumbnails + StoredPictures::favouriteName(3), path(4)}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(at.size(), sizeof address.sun_path);
        std::copy(at.begin(), at.end(), address.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << at;
        ASSERT_EQ(::listen(fd, 1), 0);
        sockets.push_back(fd);
    }
    // Newer than their favourites: taken as up to date, so they are opened.
    for (const std::string& thumbnail : {thumbnails + StoredPictures::favouriteName(1), thumbnails + StoredPictures::favouriteName(3)})
        fs::last_write_time(thumbnail, fs::file_time_type::clock::now() + std::chrono::seconds(5));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NE(open(4), nullptr);
    host.frames(3);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "the gallery waited on a file";
    const std::vector<engine::Node*> shown = cells();
    ASSERT_EQ(shown.size(), 2u) << "a FIFO or socket listed as a favourite";
    for (engine::Node* cell : shown) {
        engine::Texture2D* texture = thumbnailOf(cell)->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 284);
        EXPECT_EQ(texture->getPixelsHigh(), 160);
    }
    // Both thumbnails were refused at their open, and made again from their favourites.
    const auto& lines = host.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Image: cannot read") != std::string::npos; }),
              2);
    for (int fd : sockets) ::close(fd);
}

TEST_F(GalleryTest, AnUnreadableFavouriteIsAnEmptyWhiteCellThatOpensAndCanBeDeleted) {
    writeFavourite(1, kRed);
    writeTruncatedFavourite(2);
    MyFavLayer* gallery = open(2);
    ASSERT_NE(gallery, nullptr);
    std::vector<engine::Node*> shown = cells();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(thumbnailOf(shown[1])->getTexture(), nullptr);
    const Vec2 centre = GameHost::centreOf(shown[1]);
    EXPECT_EQ(host.pixelAt(centre.x, centre.y), Color4B(255, 255, 255, 255));

    host.tap(centre);
    ASSERT_NE(largePicture(), nullptr);
    EXPECT_EQ(largePicture()->getTexture(), nullptr) << "an empty large view";
    host.tap(GameHost::centreOf(largeButton(1)));
    host.wait(0.6);
    EXPECT_EQ(host.countAt(std::string("@alert ") + MyFavLayer::kNotSavedMessage), 1);
    EXPECT_TRUE(albumFiles().empty());
    host.tap(GameHost::centreOf(largeButton(0)));

    host.tap(GameHost::centreOf(gallery->getEditSwitch()));
    host.tap(GameHost::centreOf(markOf(cells().at(1))));
    answerYes();
    host.frames(1);
    EXPECT_FALSE(fs::exists(path(2)));
    EXPECT_EQ(cells().size(), 1u);

    // Home from the delete mode: the edit flag is set back on the way out.
    host.tap(GameHost::centreOf(gallery->getEditSwitch()->getParent()->getChildren().at(0)));
    EXPECT_TRUE(DataManager::getInstance()->getIsEdit());
    host.wait(0.15);  // the 0.1 s move-in
    EXPECT_NE(host.find("HomeLayer"), nullptr);
}

// A small file that declares a picture larger than any the game writes (8192 × 8192) is refused
// before anything of that size is made: an empty white cell, and a line that says why.
TEST_F(GalleryTest, AFavouriteLargerThanAnyTheGameWritesIsRefusedBeforeItIsDecoded) {
    writeFavourite(1, kRed);
    {
        FILE* f = std::fopen(path(2).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
        png_init_io(png, f);
        png_set_IHDR(png, info, 8192, 8192, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(8192 / 8, 0);
        for (int y = 0; y < 8192; ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
    ASSERT_NE(open(2), nullptr);
    std::vector<engine::Node*> shown = cells();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(thumbnailOf(shown[0])->getTexture(), nullptr);
    EXPECT_EQ(thumbnailOf(shown[1])->getTexture(), nullptr);
    EXPECT_EQ(host.countLog("Image: " + path(2) + " declares 8192x8192, more than the 7864320 pixels allowed here; not decoded"), 1);
    EXPECT_EQ(host.countLog("MyFavLayer: " + path(2) + " cannot be read, shown as an empty cell"), 1);
    EXPECT_FALSE(fs::exists(FavouriteThumbnail::filePathFor(path(2))));
}

TEST_F(GalleryTest, AThumbnailFileIsReusedUntilItsFavouriteIsNewer) {
    host.frames(1);
    writeFavourite(1, kRed);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string file = FavouriteThumbnail::filePathFor(path(1));
    EXPECT_EQ(file, host.dataDir() + ".thumbnails/hotdoged1.png");

    ASSERT_NE(FavouriteThumbnail::textureFor(path(1)), nullptr);
    EXPECT_EQ(cache->getTextureForKey(path(1)), nullptr) << "the full picture is not kept for a thumbnail";
    engine::Image made;
    ASSERT_TRUE(made.initWithImageFile(file));
    EXPECT_EQ(made.getWidth(), 284);
    EXPECT_TRUE(near(made.getPixel(100, 80), kRed, 0));

    // A thumbnail file newer than its favourite is used as it is (here marked green to tell).
    auto mark = [&](Color4B colour) {
        std::vector<uint8_t> px;
        for (int i = 0; i < 284 * 160; ++i) px.insert(px.end(), {colour.r, colour.g, colour.b, colour.a});
        engine::Image marked;
        marked.initWithRawData(px.data(), 284, 160);
        marked.saveToFile(file, engine::Image::Format::PNG);
    };
    auto thumbnailColour = [&] {
        FavouriteThumbnail::releaseTextures({path(1)});
        FavouriteThumbnail::textureFor(path(1));
        engine::Image back;
        back.initWithImageFile(file);
        return back.getPixel(100, 80);
    };
    mark(kGreen);
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(path(1), now - std::chrono::seconds(10));
    fs::last_write_time(file, now);
    EXPECT_TRUE(near(thumbnailColour(), kGreen, 0)) << "an up-to-date thumbnail file is read, not made again";
    // A favourite written after its thumbnail, or a damaged thumbnail file: made again.
    fs::last_write_time(path(1), now + std::chrono::seconds(10));
    EXPECT_TRUE(near(thumbnailColour(), kRed, 0));
    fs::resize_file(file, 50);
    fs::last_write_time(file, now + std::chrono::seconds(20));
    EXPECT_TRUE(near(thumbnailColour(), kRed, 0));
}

}  // namespace

// A favourite saved on a screen of another shape (a wider phone, a window of another size) is
// scaled into the same box as one of this screen's size: it stays inside its white cell.
TEST_F(GalleryTest, AFavouriteOfAnotherSizeStaysInsideItsCell) {
    writeFavourite(1, kRed);
    writeFavouriteSized(2, kBlue, 1600, 640);
    writeFavouriteSized(3, kGreen, 480, 480);
    ASSERT_NE(open(3), nullptr);
    std::vector<engine::Node*> shown = cells();
    ASSERT_EQ(shown.size(), 3u);
    const engine::Rect own = thumbnailOf(shown[0])->getWorldBoundingBox();
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const engine::Rect box = thumbnailOf(shown[i])->getWorldBoundingBox();
        EXPECT_NEAR(box.size.width, own.size.width, 0.5f) << "cell " << i;
        EXPECT_NEAR(box.size.height, own.size.height, 0.5f) << "cell " << i;
        const engine::Rect cell = shown[i]->getWorldBoundingBox();
        EXPECT_TRUE(cell.containsPoint(box.origin) && cell.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
            << "cell " << i;
    }
}
