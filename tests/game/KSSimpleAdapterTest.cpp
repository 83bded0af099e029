// The grid adapters inside the booted game: decoration icon cells, gallery thumbnail cells with
// and without delete marks, replacing the data, and what a 504 × 384 icon grid looks like.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/saved/DataManager.h"
#include "Classes/gallery/GalleryAdapter.h"
#include "Classes/widgets/ItemButton.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/decoration/KSSimpleAdapter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameHost.h"

using engine::Vec2;

namespace {

// Icon sprites "icons/FOLDER/STEMi.png" carrying tag, as the decoration screen makes them.
engine::Vector<engine::Ref> icons(int count, int tag, const std::string& folder = "icon_sauce",
                                  const std::string& stem = "icon_sauce") {
    engine::Vector<engine::Ref> list;
    for (int i = 0; i < count; ++i) {
        // With the default folder and stem and a count of 3, this loads
        // icons/icon_sauce/icon_sauce0.png to icon_sauce2.png.
        auto* s = engine::Sprite::create("icons/" + folder + "/" + stem + std::to_string(i) + ".png");
        if (!s) {
            // The failure is recorded without stopping the test. The missing icon is skipped, so
            // the list comes back shorter than count and later size checks fail as well.
            ADD_FAILURE() << "no icon " << folder << "/" << stem << i;
            continue;
        }
        s->setTag(tag);
        list.pushBack(s);
    }
    return list;
}

// Looks at direct children only and picks them by type, so backgrounds and thumbnails drop out. An
// empty result means the cell has no mark.
std::vector<ItemButton*> marksOf(engine::Node* cell) {
    std::vector<ItemButton*> out;
    for (engine::Node* n : cell->getChildren())
        if (auto* m = dynamic_cast<ItemButton*>(n)) out.push_back(m);
    return out;
}

// GoogleTest builds a new fixture for each test, so every test boots its own host and no scene
// carries over from the one before.
class KSSimpleAdapterTest : public ::testing::Test {
protected:
    KSSimpleAdapterTest() : host(GameHost::Options{960, 640, ""}) {}
    GameHost host;
};

TEST_F(KSSimpleAdapterTest, IconCellsAndGalleryCellsEachHaveTheirSizeBackgroundAndMarks) {
    ASSERT_TRUE(host.started());
    ASSERT_EQ(host.visibleSize(), engine::Size(960.f, 640.f));
    struct Case {
        const char* what;
        int tag;
        // False is the delete mode and true the normal view. Only the gallery rows show a
        // difference; the decoration row expects no marks although its flag is false.
        bool editFlag;
        engine::Size cell;
        bool marks;
    };
    const Case cases[] = {
        {"decoration icons keep the nominal cell on any screen", 30, false, {126.f, 128.f}, false},
        {"thumbnails in the normal view", 169, true, {240.f, 128.f}, false},
        {"thumbnails in delete mode", 169, false, {240.f, 128.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every case and before the adapter and its cells are made: the flag lives in a
        // shared instance, so the previous row's value would otherwise still apply.
        DataManager::getInstance()->setIsEdit(c.editFlag);
        engine::Vector<engine::Ref> sprites = icons(3, c.tag);
        KDAdapter* adapter = nullptr;
        // The three paths need not exist, because the callback hands out ready sprites instead of
        // loading files. It holds sprites by reference, so getView may only be called while this
        // iteration's list is alive.
        if (c.tag == GalleryAdapter::kThumbnailTag)
            adapter = GalleryAdapter::create({"/a", "/b", "/c"}, [&sprites](int index) {
                return static_cast<engine::Node*>(sprites.at(static_cast<std::size_t>(index)));
            });
        else
            adapter = KSSimpleAdapter::create(sprites);
        EXPECT_EQ(adapter->getCount(), 3);
        EXPECT_FALSE(adapter->isEmpty());
        EXPECT_EQ(adapter->getItemWidth(), c.cell.width);
        EXPECT_EQ(adapter->getItemHeight(), c.cell.height);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // A failed cast gives null, and the assertion after it then ends the whole test, not
            // just this cell or case.
            auto* cell = dynamic_cast<engine::MenuItemSprite*>(adapter->getView(i, nullptr, nullptr));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getContentSize(), c.cell);
            auto* sprite = static_cast<engine::Sprite*>(sprites.at(i));
            EXPECT_EQ(sprite->getParent(), cell) << "the element becomes the cell's child";
            // The position is relative to the cell: (63, 64) for a 126 × 128 icon cell, (120, 64)
            // for a 240 × 128 gallery cell.
            EXPECT_EQ(sprite->getPosition(), Vec2(c.cell.width / 2.f, c.cell.height / 2.f));
            if (c.tag == 169) {
                auto* white = dynamic_cast<engine::LayerColor*>(cell->getNormalImage());
                ASSERT_NE(white, nullptr);
                EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
                EXPECT_EQ(white->getOpacity(), 255);
                EXPECT_EQ(sprite->getLocalZOrder(), 5);
            } else {
                auto* background = dynamic_cast<engine::Sprite*>(cell->getNormalImage());
                ASSERT_NE(background, nullptr);
                EXPECT_EQ(background->getFilePath(), "UI/unit_bg@2x.png");
            }
            const std::vector<ItemButton*> marks = marksOf(cell);
            if (!c.marks) {
                EXPECT_TRUE(marks.empty());
                continue;
            }
            ASSERT_EQ(marks.size(), 1u);
            ItemButton* mark = marks[0];
            // The tag is the mark's index into the path list, so if it were off by one, the mark
            // would delete a neighbour's picture.
            EXPECT_EQ(mark->getTag(), i) << "marks count up in cell order";
            // Above the thumbnail's 5, so the thumbnail cannot cover the mark.
            EXPECT_EQ(mark->getLocalZOrder(), 10);
            EXPECT_EQ(mark->getFilePath(), "UI/X@2x.png");
            // Its top-right corner on the cell's top-right corner.
            const engine::Rect box = mark->getBoundingBox();
            EXPECT_EQ(box.origin.x + box.size.width, c.cell.width);
            EXPECT_EQ(box.origin.y + box.size.height, c.cell.height);
        }
    }
}

TEST_F(KSSimpleAdapterTest, TheGridShowsExactlyTheCurrentDataAndSkipsWhatIsNoSprite) {
    ASSERT_TRUE(host.started());
    auto* scene = engine::Scene::create();
    KDGridView* grid = KDGridView::create(engine::Size(504.f, 384.f));
    grid->m_Columns = 4;
    grid->setPosition(480.f, 400.f);
    scene->addChild(grid);
    engine::Director::getInstance()->replaceScene(scene);
    host.frames(1);

    // Starting from an empty list shows that the grid accepts it, and that the cells counted later
    // come from setData followed by refresh.
    KSSimpleAdapter* adapter = KSSimpleAdapter::create({});
    EXPECT_EQ(adapter->getCount(), 0);
    EXPECT_TRUE(adapter->isEmpty());
    grid->setAdapter(adapter);
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);

    // The adapter stays attached to the grid; replacing its list and refreshing is enough, with no
    // second setAdapter.
    adapter->setData(icons(5, 10, "icon_plates", "icon_plate"));
    grid->refresh();
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 5u);

    // A category change: the new list replaces the old one entirely; a non-sprite leaves a gap.
    engine::Vector<engine::Ref> sauces = icons(3, 40);
    // The list is now sauce 0, plain node, sauce 1, sauce 2. getCount reports all 4 elements,
    // while the grid builds 3 cells.
    sauces.insert(1, engine::Node::create());
    adapter->setData(sauces);
    EXPECT_EQ(adapter->getCount(), 4);
    grid->refresh();
    const auto& cells = grid->getMenu()->getChildren();
    ASSERT_EQ(cells.size(), 3u);
    for (engine::Node* cell : cells) {
        // Relies on the icon being the cell's last child. The static_cast checks nothing, so a
        // child added after the icon would make the next checks read the wrong object.
        auto* icon = static_cast<engine::Sprite*>(cell->getChildren().back());
        EXPECT_EQ(icon->getTag(), 40);
        EXPECT_NE(icon->getFilePath().find("icon_sauce"), std::string::npos);
    }
    // Index 1 is the plain node, 4 is one past the last element and -1 lies before the first. All
    // three give null instead of a cell.
    EXPECT_EQ(adapter->getView(1, nullptr, nullptr), nullptr);
    EXPECT_EQ(adapter->getView(4, nullptr, nullptr), nullptr);
    EXPECT_EQ(adapter->getView(-1, nullptr, nullptr), nullptr);
}

// The old cells of a layout live on until the frame ends; laying out again within the same frame
// must still give every new cell its icon.
TEST_F(KSSimpleAdapterTest, LayingOutTwiceInOneFrameKeepsEveryIcon) {
    ASSERT_TRUE(host.started());
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene);
    host.frames(1);
    struct Case {
        const char* what;
        bool setAgain;  // setAdapter with the same adapter instead of refresh
    };
    for (Case c : {Case{"refresh", false}, Case{"the same adapter set again", true}}) {
        SCOPED_TRACE(c.what);
        KDGridView* grid = KDGridView::create(engine::Size(504.f, 384.f));
        grid->m_Columns = 4;
        grid->setPosition(480.f, 320.f);
        scene->addChild(grid);
        KSSimpleAdapter* adapter = KSSimpleAdapter::create(icons(6, 40));
        grid->setAdapter(adapter);
        // No frame may run between the first setAdapter and this second layout, or the old cells
        // would be gone and the case would test nothing.
        if (c.setAgain)
            grid->setAdapter(adapter);
        else
            grid->refresh();
        const auto& cells = grid->getMenu()->getChildren();
        ASSERT_EQ(cells.size(), 6u);
        for (engine::Node* cell : cells) {
            int iconsOnCell = 0;
            for (engine::Node* n : cell->getChildren())
                if (n->getTag() == 40) ++iconsOnCell;
            // Zero would mean that the icon was lost to an old cell, two that it was added twice.
            EXPECT_EQ(iconsOnCell, 1);
        }
        // Ends the frame, then takes the grid away, because both cases share one scene.
        host.frames(1);
        grid->removeFromParent();
    }
}

TEST_F(KSSimpleAdapterTest, AGridOfFifteenIconsShowsThreeRowsInItsWindow) {
    ASSERT_TRUE(host.started());
    auto* scene = engine::Scene::create();
    KDGridView* grid = KDGridView::create(engine::Size(504.f, 384.f));
    grid->m_Columns = 4;
    grid->setPosition(480.f, 320.f);  // the window spans x 228…732, y 128…512
    grid->setTag(123);
    scene->addChild(grid);
    grid->setAdapter(KSSimpleAdapter::create(icons(15, 40)));
    engine::Director::getInstance()->replaceScene(scene);
    host.frames(2);
    const char* shot = std::getenv("HOTDOG_GRID_SHOT");
    // The picture is written only when the variable names a file; no check depends on it.
    if (shot) host.writeShot(shot);

    // Inside a cell's background, away from its icon, the cell is drawn; the fourth row lies
    // below the window and is clipped, so there the screen is as bare as beside the grid.
    const engine::Color4B cell = host.pixelAt(250.f, 400.f);
    // Rows are 128 high from y 512 down, so the fourth spans 0 to 128 and would cover this point
    // if it were not clipped. The point at y 400 lies in the first row, which spans 384 to 512.
    const engine::Color4B clipped = host.pixelAt(250.f, 100.f);
    const engine::Color4B beside = host.pixelAt(150.f, 100.f);
    // Packs the three channels into one number and leaves alpha out: (1, 2, 3) becomes 66051. Two
    // results are equal only if all three channels match.
    auto rgb = [](engine::Color4B c) { return c.r * 65536 + c.g * 256 + c.b; };
    EXPECT_EQ(rgb(clipped), rgb(beside));
    EXPECT_NE(rgb(cell), rgb(beside));
}

}  // namespace
