// The delete mark of a gallery cell inside the booted game, on a screen that holds its grid the
// way the favourites screen does (and rebuilds it from the files left after a deletion).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/saved/DataManager.h"
#include "Classes/widgets/ItemButton.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/gallery/GalleryAdapter.h"
#include "Classes/widgets/PopLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameHost.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

constexpr int kGridTag = 99;

class ItemButtonTest : public ::testing::Test {
protected:
    ItemButtonTest() : host(GameHost::Options{960, 640, ""}) {}

    /// Stored favourites hotdoged1.png … hotdogedN.png and a screen showing them in delete mode.
    void openGallery(int pictures) {
        ASSERT_TRUE(host.started());
        for (int i = 1; i <= pictures; ++i)
            fs::copy_file(std::string(HOTDOG_ASSET_DIR) + "/UI/unit_bg@2x.png", picture(i));
        count = pictures;
        DataManager::getInstance()->setIsEdit(false);
        auto* scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        buildGrid();
        engine::Director::getInstance()->replaceScene(scene);
        host.frames(1);
    }
    std::string picture(int i) const { return host.dataDir() + "hotdoged" + std::to_string(i) + ".png"; }

    /// The grid as the favourites screen builds it: three columns, thumbnails of the files
    /// that exist, a fresh adapter every time.
    void buildGrid() {
        const engine::Size visible = host.visibleSize();
        grid = KDGridView::create(engine::Size(visible.width / 8 * 7, visible.height / 8 * 7));
        grid->m_Columns = 3;
        grid->m_ColumnSpace = 30;
        grid->m_RowSpace = 60;
        grid->setPosition(visible.width / 2, visible.height / 8 * 3);
        screen->addChild(grid, 9, kGridTag);
        paths.clear();
        for (int i = 1; i <= count; ++i)
            if (fs::exists(picture(i))) paths.push_back(picture(i));
        GalleryAdapter* adapter = GalleryAdapter::create(paths, [this](int index) -> engine::Node* {
            auto* thumb = engine::Sprite::create(paths[static_cast<std::size_t>(index)]);
            thumb->setScaleX(0.24f);
            thumb->setScaleY(0.19f);
            thumb->setTag(GalleryAdapter::kThumbnailTag);
            return thumb;
        });
        adapter->adapterDeleteCall([this] {
            ++deleteCalls;
            if (!rebuild) return;
            screen->removeChildByTag(kGridTag);
            buildGrid();
        });
        grid->setItemClickCall([this](int, engine::MenuItem*, int) { ++opened; });
        grid->setAdapter(adapter);
    }
    /// The mark carrying tag in the current grid.
    ItemButton* mark(int tag) {
        for (ItemButton* m : host.all<ItemButton>(grid))
            if (m->getTag() == tag) return m;
        ADD_FAILURE() << "no mark " << tag;
        return nullptr;
    }
    PopLayer* dialog() { return host.first<PopLayer>(); }
    /// The dialog's no (0) or yes (1) button.
    Vec2 answer(int which) {
        auto* menu = host.first<engine::Menu>(dialog());
        return GameHost::centreOf(menu->getChildren().at(which));
    }
    std::size_t cells() const { return grid->getMenu()->getChildrenCount(); }

    GameHost host;
    engine::Layer* screen = nullptr;
    KDGridView* grid = nullptr;
    std::vector<std::string> paths;
    int count = 0;
    bool rebuild = true;
    int deleteCalls = 0;
    int opened = 0;
};

TEST_F(ItemButtonTest, SlidingOffTheMarkStillAsksAndNoKeepsEverything) {
    openGallery(3);
    const Vec2 offset = grid->getScrollView()->getContentOffset();
    const Vec2 at = GameHost::centreOf(mark(2));
    host.down(at.x, at.y);
    host.move(at.x - 100, at.y - 150);
    host.move(at.x - 300, at.y - 300);
    host.up(at.x - 300, at.y - 300);
    PopLayer* asked = dialog();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getParent(), screen);
    EXPECT_EQ(asked->getLocalZOrder(), 100);
    EXPECT_NE(host.tree().find("Are you sure you want to delete your hot dog?"), std::string::npos);
    EXPECT_EQ(grid->getScrollView()->getContentOffset(), offset) << "the mark's touch does not scroll";
    EXPECT_EQ(opened, 0) << "nor open the picture";

    host.tap(answer(0));
    EXPECT_EQ(dialog(), nullptr);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(fs::exists(picture(i)));
    EXPECT_EQ(cells(), 3u);
    EXPECT_EQ(deleteCalls, 0);
}

TEST_F(ItemButtonTest, YesDeletesTheFileBehindTheMarkAndItsCell) {
    // Without a rebuild the removed cell shows; with it the gallery goes on from what is left.
    for (bool withRebuild : {false, true}) {
        SCOPED_TRACE(withRebuild ? "gallery rebuilds" : "no rebuild");
        rebuild = withRebuild;
        deleteCalls = 0;
        for (int i = 1; i <= 3; ++i) fs::remove(picture(i));
        openGallery(3);
        engine::Node* cellOfMark = mark(1)->getParent();
        host.tap(GameHost::centreOf(mark(1)));
        ASSERT_NE(dialog(), nullptr);
        host.tap(answer(1));
        EXPECT_EQ(dialog(), nullptr) << "yes closes the dialog";
        EXPECT_TRUE(fs::exists(picture(1)));
        EXPECT_FALSE(fs::exists(picture(2))) << "the mark of cell 1 deletes the second picture";
        EXPECT_TRUE(fs::exists(picture(3)));
        EXPECT_EQ(deleteCalls, 1);
        EXPECT_EQ(cells(), 2u);
        if (!withRebuild) {
            for (engine::Node* c : grid->getMenu()->getChildren()) EXPECT_NE(c, cellOfMark);
            continue;
        }
        // The new grid's marks point into the new path list: mark 1 is now the third picture.
        EXPECT_EQ(paths, (std::vector<std::string>{picture(1), picture(3)}));
        host.tap(GameHost::centreOf(mark(1)));
        host.tap(answer(1));
        EXPECT_TRUE(fs::exists(picture(1)));
        EXPECT_FALSE(fs::exists(picture(3)));
        EXPECT_EQ(deleteCalls, 2);
        EXPECT_EQ(cells(), 1u);
        host.tap(GameHost::centreOf(mark(0)));
        host.tap(answer(1));
        EXPECT_EQ(cells(), 0u) << "deleting the last picture leaves an empty gallery";
        EXPECT_TRUE(host.all<ItemButton>().empty());
    }
}

TEST_F(ItemButtonTest, MarksThatCannotDeleteSafelyDoNothing) {
    openGallery(12);  // four rows, taller than the window
    rebuild = false;

    // A mark scrolled out of the grid's window is not drawn and takes no touch.
    grid->getScrollView()->setContentOffset(Vec2(0, 0));  // the first row goes up above the window
    host.frames(1);
    const Vec2 hidden = GameHost::centreOf(mark(0));
    ASSERT_GT(hidden.y, grid->getPositionY() + 280) << "above the window";
    ASSERT_LT(hidden.y, host.visibleSize().height) << "but on the screen";
    host.tap(hidden);
    EXPECT_EQ(dialog(), nullptr);

    // A mark whose tag points past its paths (the last row is in the window).
    mark(11)->setTag(20);
    host.tap(GameHost::centreOf(mark(20)));
    host.tap(answer(1));
    EXPECT_EQ(host.countLog("ItemButton: tag 20 is no index into 12 paths, nothing deleted"), 1);
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(fs::exists(picture(i)));
    EXPECT_EQ(cells(), 12u);
    EXPECT_EQ(deleteCalls, 0);
    host.tap(answer(0));

    // A mark that is not inside a grid on a screen finds no screen to ask on.
    auto* cell = engine::MenuItemSprite::create(engine::Sprite::create(picture(1)), nullptr);
    ItemButton* loose = ItemButton::create("UI/X@2x.png", {picture(1)});
    cell->addChild(loose);
    cell->setPosition(100, 580);
    screen->addChild(cell, 50);
    host.frames(1);
    host.tap(GameHost::centreOf(loose));
    EXPECT_EQ(host.countLog("ItemButton: no screen layer 6 steps up, no dialog"), 1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(fs::exists(picture(1)));
}

}  // namespace
