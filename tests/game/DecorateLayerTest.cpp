// The decoration screen, reached through the real home screen, chooser and grill (the fork held
// in the flames until next): the dish at start, the category taps and the item grid, placing by
// the catalogue's rules, dragging pieces, reset, paging the category bar, back to the campfire
// and back again, next with its captures, the 0.2 s guard and missing pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/base/Markers.h"
#include "Classes/grill/BakeHotDog.h"
#include "Classes/widgets/BaseLayer.h"
#include "Classes/saved/DataManager.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/MyButton.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/result/ShareLayer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "Classes/scribble/ScribbleTouchNode.h"

namespace {

namespace fs = std::filesystem;
using Cat = DecorationCatalogue;

const char* const kAddEffect = "@audio effect Audios/add.mp3";

class DecorateLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.started()); }
    void open(int kind) {
        layer = flow::openDecoration(host, kind);
        ASSERT_NE(layer, nullptr);
        w = host.visibleSize().width;
        h = host.visibleSize().height;
    }

    engine::ImageView* categoryButton(int c) {
        for (engine::Widget* item : layer->getCategoryBar()->getItems())
            if (item->getTag() == c) return dynamic_cast<engine::ImageView*>(item);
        return nullptr;
    }
    /// Pages the bar to the end that shows category c (first back or next press), then taps it.
    void tapCategory(int c) {
        const bool onRight = c > 4;
        if (onRight != (layer->getListPage() == 1)) {
            host.tap(GameHost::centreOf(onRight ? layer->getNextButton() : layer->getBackButton()));
            host.wait(0.3);
        }
        host.tap(GameHost::centreOf(categoryButton(c)));
    }
    std::vector<engine::MenuItemSprite*> cells() { return host.all<engine::MenuItemSprite>(layer->getGrid()); }
    /// The icon picture of a grid cell.
    static std::string iconOf(engine::MenuItemSprite* cell, int c) {
        auto* icon = dynamic_cast<engine::Sprite*>(cell->getChildByTag(Cat::iconTag(c)));
        return icon ? icon->getFilePath() : std::string();
    }
    /// Taps item i (in the first three rows) of the open grid.
    void tapItem(int i) {
        std::vector<engine::MenuItemSprite*> all = cells();
        ASSERT_LT(static_cast<std::size_t>(i), all.size());
        host.tap(GameHost::centreOf(all[static_cast<std::size_t>(i)]));
    }
    /// The open grid of category c holds cells for at least its window (three rows of four),
    /// cell k showing icon k.
    void expectFirstIconsInOrder(int c) {
        std::vector<engine::MenuItemSprite*> shown = cells();
        ASSERT_GE(static_cast<int>(shown.size()), std::min(12, Cat::itemCount(c)));
        for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(iconOf(shown[k], c), Cat::iconFile(c, static_cast<int>(k)));
    }
    /// Where each icon of the open grid of category c is, by icon file (the grid's own space).
    std::map<std::string, engine::Vec2> iconPlaces(int c) {
        std::map<std::string, engine::Vec2> places;
        for (engine::MenuItemSprite* cell : cells())
            places[iconOf(cell, c)] = layer->getGrid()->convertToNodeSpace(cell->convertToWorldSpace(cell->getPosition() * 0.f));
        return places;
    }
    /// Opens category c and places its item i; a short wait lets back and next act again.
    void place(int c, int i) {
        tapCategory(c);
        ASSERT_TRUE(layer->getGrid()->isVisible()) << "category " << c;
        tapItem(i);
        host.wait(0.1);
    }
    static std::vector<engine::Node*> tagged(engine::Node* parent, int tag) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (child->getTag() == tag) found.push_back(child);
        return found;
    }
    static std::string pictureOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? sprite->getFilePath() : std::string();
    }
    PopLayer* resetDialog() { return dynamic_cast<PopLayer*>(layer->getChildByTag(DecorateLayer::kResetDialogTag)); }
    void answer(bool yes) {
        PopLayer* dialog = resetDialog();
        ASSERT_NE(dialog, nullptr);
        host.tap(GameHost::centreOf(host.all<MenuImage>(dialog).at(yes ? 1 : 0)));
    }
    engine::Vec2 middle() const { return engine::Vec2(w / 2, h / 2); }

    GameHost host;
    DecorateLayer* layer = nullptr;
    float w = 0, h = 0;
};

TEST_F(DecorateLayerTest, OpensOnPlateZeroWithTheCookedHotDogInItsLayers) {
    // Left from an earlier dish, the extras flag must not reach a new one.
    DataManager::getInstance()->setIsHadExtras(true);
    ASSERT_NO_FATAL_FAILURE(open(5));
    DataManager* state = DataManager::getInstance();
    EXPECT_EQ(state->getBgIndex(), 2);
    EXPECT_EQ(state->getPlateIndex(), 0);
    EXPECT_TRUE(state->getIsHadPop());
    EXPECT_FALSE(state->getIsHadExtras());

    struct LayerAt {
        engine::Node* node;
        int z;
    };
    for (LayerAt l : {LayerAt{layer->getBackgroundLayer(), 0}, LayerAt{layer->getDishLayer(), 10},
                      LayerAt{layer->getExtrasLayer(), 15}, LayerAt{layer->getTopLayer(), 20}}) {
        ASSERT_NE(l.node, nullptr);
        EXPECT_EQ(l.node->getParent(), layer);
        EXPECT_EQ(l.node->getLocalZOrder(), l.z);
    }
    // Kind 5 is cooked like kind 3 and shows its picture.
    engine::Node* plate = layer->getDishLayer()->getChildByTag(DecorateLayer::kPlateTag);
    EXPECT_EQ(pictureOf(plate), "decorate/plates/plate0.png");
    EXPECT_EQ(plate->getLocalZOrder(), 10);
    MyButton* hotdog = layer->getHotdog();
    ASSERT_NE(hotdog, nullptr);
    EXPECT_EQ(hotdog->getFilePath(), "other/hotdog/hotdog3_.png");
    EXPECT_EQ(hotdog->getParent(), layer->getDishLayer());
    EXPECT_EQ(hotdog->getLocalZOrder(), 25);
    for (engine::Node* n : {plate, static_cast<engine::Node*>(hotdog)}) EXPECT_EQ(n->getPosition(), middle());

    KDGridView* grid = layer->getGrid();
    EXPECT_EQ(layer->getTopLayer()->getChildByTag(DecorateLayer::kGridTag), grid);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->getLocalZOrder(), 110);
    EXPECT_EQ(grid->getContentSize(), engine::Size(504, 384));
    EXPECT_EQ(grid->getPosition(), engine::Vec2(w / 2, h / 8 * 5));
    EXPECT_EQ(grid->m_Columns, 4);

    engine::ListView* bar = layer->getCategoryBar();
    EXPECT_EQ(bar->getLocalZOrder(), 200);
    EXPECT_EQ(bar->getContentSize(), engine::Size(656, 77));
    EXPECT_EQ(bar->getPosition(), engine::Vec2(w / 2, h / 4));
    ASSERT_EQ(bar->getItems().size(), 8u);
    for (int c = 1; c <= 8; ++c) {
        engine::ImageView* button = categoryButton(c);
        ASSERT_NE(button, nullptr) << c;
        EXPECT_EQ(button->getFilePath(), Cat::buttonPicture(c));
    }
    EXPECT_EQ(layer->getResetButton()->getPosition(), engine::Vec2(w - 100, h - 100));
    EXPECT_EQ(layer->getBackButton()->getPosition(), engine::Vec2(100, h / 4));
    EXPECT_EQ(layer->getNextButton()->getPosition(), engine::Vec2(w - 100, h / 4));
    ASSERT_NE(layer->getSoundToggle(), nullptr);
    EXPECT_EQ(layer->getSoundToggle()->getParent()->getParent(), layer);
    EXPECT_EQ(layer->getSoundToggle()->getParent()->getLocalZOrder(), 100);

    // The back key only logs; the scene's end logs too.
    host.keyBack();
    EXPECT_EQ(host.countLog(Markers::text(Marker::DecorationKey)), 1);
    EXPECT_EQ(host.first<DecorateLayer>(), layer);
    SceneFlow::replace(engine::Scene::create());
    host.frames(2);
    EXPECT_EQ(host.countLog(Markers::text(Marker::DecorationFreed)), 1);
}

// A tap on a category opens its grid; the same category again closes it; a placed item closes
// it and the next tap opens again. A new decoration scene starts with no remembered tap.
TEST_F(DecorateLayerTest, CategoryTapsOpenAndCloseTheGrid) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    struct Step {
        int category;
        bool open;
    };
    const Step steps[] = {
        {Cat::Sauce, true}, {Cat::Sauce, false}, {Cat::Sauce, true},  {Cat::Buns, true},
        {Cat::Buns, false}, {Cat::Meat, true},   {Cat::Plates, true}, {Cat::Plates, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.category);
        tapCategory(s.category);
        EXPECT_EQ(layer->getGrid()->isVisible(), s.open);
        if (!s.open) continue;
        ASSERT_NO_FATAL_FAILURE(expectFirstIconsInOrder(s.category));
    }
    // Plate 4 replaces plate 0 and closes the grid; plates open again at the next tap.
    tapCategory(Cat::Plates);
    ASSERT_TRUE(layer->getGrid()->isVisible());
    tapItem(4);
    EXPECT_FALSE(layer->getGrid()->isVisible());
    EXPECT_EQ(DataManager::getInstance()->getPlateIndex(), 4);
    tapCategory(Cat::Plates);
    EXPECT_TRUE(layer->getGrid()->isVisible());

    // Leave with the meat grid open; the first tap on meat in a new scene opens it.
    tapCategory(Cat::Meat);
    ASSERT_TRUE(layer->getGrid()->isVisible());
    SceneFlow::replace(DecorateLayer::createScene());
    host.frames(2);
    layer = host.first<DecorateLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getGrid()->isVisible());
    tapCategory(Cat::Meat);
    EXPECT_TRUE(layer->getGrid()->isVisible());
}

// Each category twice: plates, buns and backgrounds keep one picture, the others add up; each
// goes to its layer with its z order and tag, at its place.
TEST_F(DecorateLayerTest, PlacingFollowsTheCatalogueRules) {
    ASSERT_NO_FATAL_FAILURE(open(1));
    struct Case {
        int category;
        engine::Node* layer;
        int z, tag;
        std::size_t kept;
        bool piece;
    };
    const Case cases[] = {
        {Cat::Plates, layer->getDishLayer(), 10, 111, 1, false},
        {Cat::Buns, layer->getDishLayer(), 20, 222, 1, true},
        {Cat::Meat, layer->getDishLayer(), 30, 333, 2, true},
        {Cat::Sauce, layer->getDishLayer(), 40, 444, 2, true},
        {Cat::Veggies, layer->getDishLayer(), 50, 555, 2, true},
        {Cat::Extras, layer->getExtrasLayer(), 60, 666, 2, true},
        {Cat::Sides, layer->getDishLayer(), 70, 777, 2, true},
        {Cat::Background, layer->getBackgroundLayer(), 0, 888, 1, false},
    };
    int effects = host.countAt(kAddEffect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        ASSERT_NO_FATAL_FAILURE(place(c.category, 3));
        ASSERT_NO_FATAL_FAILURE(place(c.category, 1));
        EXPECT_FALSE(layer->getGrid()->isVisible());
        EXPECT_EQ(host.countAt(kAddEffect), effects += 2);
        std::vector<engine::Node*> placed = tagged(c.layer, c.tag);
        ASSERT_EQ(placed.size(), c.kept);
        // The later one is drawn on top: it comes after the earlier in drawing order.
        EXPECT_EQ(pictureOf(placed.back()), Cat::pictureFile(c.category, 1));
        if (c.kept == 2) {
            EXPECT_EQ(pictureOf(placed.front()), Cat::pictureFile(c.category, 3));
        }
        for (engine::Node* n : placed) {
            EXPECT_EQ(n->getLocalZOrder(), c.z);
            EXPECT_EQ(dynamic_cast<MyButton*>(n) != nullptr, c.piece);
            if (c.category == Cat::Sides) {
                // The first at the left edge, a quarter up; the second along that foot, elsewhere.
                EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0, 0));
                EXPECT_EQ(n->getPositionY(), h / 4);
                EXPECT_EQ(n->getPositionX() == 0, n == placed.front());
            } else {
                EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
                EXPECT_EQ(n->getPosition(), middle());
            }
        }
    }
    DataManager* state = DataManager::getInstance();
    EXPECT_EQ(state->getPlateIndex(), 1);
    EXPECT_EQ(state->getBgIndex(), 1);
    EXPECT_TRUE(state->getIsHadExtras());
}

// The textures of what the screen has left go at once, not at the next scene change: the icons
// of the category the grid showed before (they come back from their decodes, kept while the
// screen lives, when it opens again), and a replaced plate, bun or background.
TEST_F(DecorateLayerTest, PicturesTheScreenHasLeftAreLetGo) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    auto iconsHeld = [](int c) {
        int held = 0;
        for (int i = 0; i < Cat::itemCount(c); ++i) held += flow::pictureHeld(Cat::iconFile(c, i)) ? 1 : 0;
        return held;
    };
    // Only the cells the grid built near its window hold textures.
    const auto built = [this] { return static_cast<int>(cells().size()); };
    tapCategory(Cat::Sauce);
    EXPECT_EQ(iconsHeld(Cat::Sauce), built());
    tapCategory(Cat::Sides);
    EXPECT_EQ(iconsHeld(Cat::Sauce), 0);
    EXPECT_EQ(iconsHeld(Cat::Sides), built());
    tapCategory(Cat::Sauce);
    ASSERT_TRUE(layer->getGrid()->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectFirstIconsInOrder(Cat::Sauce));
    EXPECT_EQ(iconsHeld(Cat::Sauce), built());
    EXPECT_EQ(iconsHeld(Cat::Sides), 0);
    tapCategory(Cat::Sauce);  // closed again: the grid keeps its icons for the next tap
    EXPECT_EQ(iconsHeld(Cat::Sauce), built());

    for (int c : {Cat::Plates, Cat::Buns, Cat::Background}) {
        SCOPED_TRACE(c);
        ASSERT_NO_FATAL_FAILURE(place(c, 3));
        ASSERT_NO_FATAL_FAILURE(place(c, 1));
        EXPECT_FALSE(flow::pictureHeld(Cat::pictureFile(c, 3)));
        EXPECT_TRUE(flow::pictureHeld(Cat::pictureFile(c, 1)));
        // The same picture again replaces itself and stays.
        ASSERT_NO_FATAL_FAILURE(place(c, 1));
        EXPECT_TRUE(flow::pictureHeld(Cat::pictureFile(c, 1)));
    }
    EXPECT_FALSE(flow::pictureHeld("decorate/plates/plate0.png")) << "the starting plate was replaced";
    const std::string background = pictureOf(layer->getBackgroundLayer()->getChildByTag(888));
    EXPECT_EQ(background, Cat::pictureFile(Cat::Background, 1));
}

// A grid opened again after others, scrolled or not, shows the same icons at the same places:
// its cells are made anew, as the grid asks for them, from icons decoded ahead and kept.
TEST_F(DecorateLayerTest, AGridOpenedAgainShowsTheSameIconsAtTheSamePlaces) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    for (int c : {Cat::Sides, Cat::Plates}) {
        SCOPED_TRACE(c);
        tapCategory(c);
        ASSERT_TRUE(layer->getGrid()->isVisible());
        const std::map<std::string, engine::Vec2> first = iconPlaces(c);
        // Down to the last row (the offset grows to 0): its cells come as it nears the window, each with its own icon.
        KDGridView* grid = layer->getGrid();
        for (int step = 0; step < 30 && !grid->isNearToLeftTopSide(); ++step) {
            grid->movePreStep();
            host.wait(0.6);
        }
        std::map<std::string, engine::Vec2> scrolled = iconPlaces(c);
        ASSERT_TRUE(scrolled.count(Cat::iconFile(c, Cat::itemCount(c) - 1))) << "the last row came with its icons";
        ASSERT_FALSE(scrolled.count("")) << "every cell shows an icon";

        tapCategory(c == Cat::Sides ? Cat::Meat : Cat::Sides);
        tapCategory(c);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(iconPlaces(c), first) << "opened again at the first row";
        for (int step = 0; step < 30 && !grid->isNearToLeftTopSide(); ++step) {
            grid->movePreStep();
            host.wait(0.6);
        }
        for (const auto& [icon, place] : iconPlaces(c)) {
            ASSERT_TRUE(scrolled.count(icon)) << icon;
            EXPECT_EQ(place, scrolled[icon]) << icon;
        }
        tapCategory(c);  // closed
    }
}

// Leaving the decoration screen lets go of every texture it held: the icons, the pieces' pages
// and the pictures placed.
TEST_F(DecorateLayerTest, TexturesGoWhenTheScreenIsLeft) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    for (int c = 1; c <= Cat::kCategories; ++c) ASSERT_NO_FATAL_FAILURE(place(c, 2));
    tapCategory(Cat::Veggies);
    ASSERT_TRUE(layer->getGrid()->isVisible());
    ASSERT_TRUE(flow::pictureHeld(Cat::iconFile(Cat::Veggies, 0)));
    SceneFlow::replace(HomeLayer::createScene());
    host.wait(1.0);
    ASSERT_EQ(host.first<DecorateLayer>(), nullptr);
    for (int c = 1; c <= Cat::kCategories; ++c) {
        SCOPED_TRACE(c);
        for (int i = 0; i < Cat::itemCount(c); ++i) EXPECT_FALSE(flow::pictureHeld(Cat::iconFile(c, i))) << i;
        EXPECT_FALSE(flow::pictureHeld(Cat::pictureFile(c, 2)));
        if (!Cat::atlasName(c).empty()) {
            EXPECT_EQ(engine::TextureCache::getInstance()->atlas(Cat::atlasName(c))->pageCount(), 0u);
        }
    }
}

// A reset dish lets go of what it showed; the new dish's plate and hot dog stay.
TEST_F(DecorateLayerTest, AResetLetsGoOfThePicturesOfTheDish) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 2));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Extras, 0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Background, 5));
    const std::string hotdog = layer->getHotdog()->getFilePath();
    for (int c : {Cat::Sauce, Cat::Extras, Cat::Background})
        ASSERT_TRUE(flow::pictureHeld(Cat::pictureFile(c, c == Cat::Sauce ? 2 : c == Cat::Extras ? 0 : 5)));
    // The chosen background covers the default one, which goes meanwhile.
    const char* const defaultBackground = "UI/default_background@2x.jpg";
    EXPECT_FALSE(flow::pictureHeld(defaultBackground));
    host.tap(GameHost::centreOf(layer->getResetButton()));
    answer(true);
    host.frames(1);
    EXPECT_TRUE(flow::pictureHeld(defaultBackground));
    ASSERT_EQ(layer->getBackgroundLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(pictureOf(layer->getBackgroundLayer()->getChildren().front()), defaultBackground);
    EXPECT_FALSE(flow::pictureHeld(Cat::pictureFile(Cat::Sauce, 2)));
    EXPECT_FALSE(flow::pictureHeld(Cat::pictureFile(Cat::Extras, 0)));
    EXPECT_FALSE(flow::pictureHeld(Cat::pictureFile(Cat::Background, 5)));
    EXPECT_TRUE(flow::pictureHeld("decorate/plates/plate0.png"));
    EXPECT_TRUE(flow::pictureHeld(hotdog));
    EXPECT_EQ(layer->getHotdog()->getFilePath(), hotdog);
}

// Pieces of a category share texture pages, and the dish orders pieces by category: however
// many different pictures a child piles up, placed in any order and over each other, the dish
// takes no more draw calls than with one piece of each.
TEST_F(DecorateLayerTest, PiledUpPiecesOfACategoryDrawTogether) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Meat, 0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 0));
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    const auto drawCalls = [&] {
        host.frames(1);
        engine::RenderModule::drawScreenNow();
        return renderer->getFrameStats().drawCalls;
    };
    const int oneOfEach = drawCalls();
    for (int i = 1; i <= 6; ++i) {
        ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, i));
        ASSERT_NO_FATAL_FAILURE(place(Cat::Meat, i));
    }
    ASSERT_EQ(tagged(layer->getDishLayer(), 333).size(), 7u);
    EXPECT_EQ(drawCalls(), oneOfEach);
}

// The shared pages of a dish go with it: a new game leaves no page and no picture in them.
TEST_F(DecorateLayerTest, ANewGameLetsThePagesOfTheDishGo) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Meat, 1));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sides, 2));
    ASSERT_TRUE(flow::pictureHeld(Cat::pictureFile(Cat::Sides, 2)));
    SceneFlow::startOver(HomeLayer::createScene(), SceneFlow::Move::None, 0.f);
    host.wait(0.2);
    ASSERT_NE(host.first<HomeLayer>(), nullptr);
    for (const engine::TextureAtlas* atlas : engine::TextureCache::getInstance()->atlases()) {
        EXPECT_EQ(atlas->pageCount(), 0u) << atlas->getName();
        EXPECT_EQ(atlas->pictureCount(), 0u) << atlas->getName();
    }
}

// The finger moves the piece drawn on top, by its own motion and without bounds; the release
// sounds only while sound is on.
TEST_F(DecorateLayerTest, DraggingMovesTheTopPieceOnly) {
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 1));
    std::vector<engine::Node*> sauces = tagged(layer->getDishLayer(), 444);
    ASSERT_EQ(sauces.size(), 2u);
    engine::Node* below = sauces[0];
    engine::Node* top = sauces[1];
    const int effects = host.countAt(kAddEffect);

    const engine::Vec2 start = middle() + engine::Vec2(5, 5);
    host.drag(start.x, start.y, start.x + 120, start.y + 40, 0.2);
    EXPECT_EQ(top->getPosition(), middle() + engine::Vec2(120, 40));
    EXPECT_EQ(below->getPosition(), middle());
    EXPECT_EQ(layer->getHotdog()->getPosition(), middle());
    EXPECT_EQ(host.countAt(kAddEffect), effects + 1);

    // Partly over the left edge, by the finger's motion.
    const engine::Rect box = top->getBoundingBox();
    host.drag(box.getMinX() + 10, box.getMidY(), 1, box.getMidY(), 0.2);
    EXPECT_NEAR(top->getBoundingBox().getMinX(), -9.f, 0.01f);

    // A touch on no piece moves none.
    host.drag(w / 2, h - 20, w / 2 + 50, h - 60, 0.2);
    EXPECT_EQ(below->getPosition(), middle());
    EXPECT_EQ(layer->getHotdog()->getPosition(), middle());

    // Sound off: the next release is silent, and so is placing.
    host.tap(GameHost::centreOf(layer->getSoundToggle()));
    EXPECT_TRUE(host.settings()->getBoolForKey("sound", false));
    const int before = host.countAt(kAddEffect);
    host.tap(middle());
    ASSERT_NO_FATAL_FAILURE(place(Cat::Meat, 0));
    EXPECT_EQ(host.countAt(kAddEffect), before);
}

// A piece pushed off any edge of the screen keeps a finger's width of its picture on it (its
// seen pixels, not the transparent margin around them), and the finger takes it back from there.
TEST_F(DecorateLayerTest, APiecePushedOffAnEdgeStaysWithinReach) {
    ASSERT_NO_FATAL_FAILURE(open(1));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 0));
    engine::Node* sauce = layer->getDishLayer()->getChildByTag(Cat::Sauce * 111);
    ASSERT_NE(sauce, nullptr);
    const float keep = MyButton::kKeptOnScreen;
    struct Edge {
        const char* name;
        engine::Vec2 push;
    };
    for (const Edge& edge : {Edge{"left", {-3000, 0}}, Edge{"right", {3000, 0}}, Edge{"bottom", {0, -2000}},
                             Edge{"top", {0, 2000}}}) {
        SCOPED_TRACE(edge.name);
        const engine::Vec2 from = GameHost::centreOf(sauce);
        host.drag(from.x, from.y, from.x + edge.push.x, from.y + edge.push.y, 0.3);
        // Where the piece still lies on the screen: a strip of keep points along the edge.
        const engine::Rect box = sauce->getBoundingBox();
        const bool across = edge.push.x != 0;
        const float lo = edge.push.x < 0 || edge.push.y < 0 ? 0.f : (across ? w : h) - keep;
        const GameHost::Screen shown = host.screen();
        sauce->setVisible(false);
        host.frames(1);
        const GameHost::Screen without = host.screen();
        sauce->setVisible(true);
        host.frames(1);
        // Every line of the strip across the edge shows some of the piece.
        int lines = 0;
        for (float a = lo + 0.5f; a < lo + keep; a += 1.f) {
            bool seen = false;
            const float from2 = across ? std::max(box.getMinY(), 0.f) : std::max(box.getMinX(), 0.f);
            const float to2 = across ? std::min(box.getMaxY(), h) : std::min(box.getMaxX(), w);
            for (float b = from2 + 0.5f; b < to2 && !seen; b += 2.f) {
                const engine::Vec2 p = across ? engine::Vec2(a, b) : engine::Vec2(b, a);
                const engine::Color4B c = shown.at(p.x, p.y), d = without.at(p.x, p.y);
                seen = std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) > 12;
            }
            lines += seen;
        }
        EXPECT_GE(lines, static_cast<int>(keep) - 2) << "of " << keep << " lines along the edge";
        // Taken back from the strip to the middle of the dish.
        const engine::Vec2 grip = across ? engine::Vec2(lo + keep / 2, box.getMidY()) : engine::Vec2(box.getMidX(), lo + keep / 2);
        host.drag(grip.x, grip.y, grip.x + (middle().x - box.getMidX()), grip.y + (middle().y - box.getMidY()), 0.3);
        EXPECT_LT(sauce->getPosition().distance(middle()), 1.f);
    }
}

// Reset asks first; yes brings back plate 0 and the hot dog in the middle, and clears extras and
// background only when the dish has them.
TEST_F(DecorateLayerTest, ResetClearsTheDishAfterTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    DataManager* state = DataManager::getInstance();
    struct Case {
        bool extrasAndBackground;
        int bgIndexAfter;
        bool extrasAfter;
    };
    // Without extras and background their values are left as they were (set here to values a
    // reset would never write).
    for (Case c : {Case{false, 7, true}, Case{true, 2, false}}) {
        SCOPED_TRACE(c.extrasAndBackground);
        if (!c.extrasAndBackground) {
            state->setBgIndex(7);
            state->setIsHadExtras(true);
        }
        host.drag(w / 2, h / 2, w / 2 - 300, h / 2, 0.2);
        ASSERT_NE(layer->getHotdog()->getPosition(), middle());
        ASSERT_NO_FATAL_FAILURE(place(Cat::Plates, 3));
        ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 2));
        if (c.extrasAndBackground) {
            ASSERT_NO_FATAL_FAILURE(place(Cat::Extras, 0));
            ASSERT_NO_FATAL_FAILURE(place(Cat::Background, 5));
        }

        host.tap(GameHost::centreOf(layer->getResetButton()));
        PopLayer* dialog = resetDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), 1010);
        EXPECT_FALSE(state->getIsHadPop());
        engine::Label* text = host.first<engine::Label>(dialog);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "  Are you sure you want to reset your hot dog?");
        answer(false);
        EXPECT_EQ(resetDialog(), nullptr);
        EXPECT_EQ(tagged(layer->getDishLayer(), 444).size(), 1u) << "no keeps the dish";

        host.tap(GameHost::centreOf(layer->getResetButton()));
        const int resets = host.countAt("@audio effect Audios/reset.mp3");
        answer(true);
        host.frames(1);
        EXPECT_EQ(resetDialog(), nullptr);
        EXPECT_EQ(host.countAt("@audio effect Audios/reset.mp3"), resets + 1);
        engine::Layer* dish = layer->getDishLayer();
        ASSERT_EQ(dish->getChildren().size(), 2u);
        EXPECT_EQ(pictureOf(dish->getChildByTag(111)), "decorate/plates/plate0.png");
        ASSERT_NE(layer->getHotdog(), nullptr);
        EXPECT_EQ(layer->getHotdog()->getParent(), dish);
        EXPECT_EQ(layer->getHotdog()->getPosition(), middle());
        EXPECT_EQ(state->getPlateIndex(), 0);
        EXPECT_EQ(state->getBgIndex(), c.bgIndexAfter);
        EXPECT_EQ(state->getIsHadExtras(), c.extrasAfter);
        EXPECT_TRUE(layer->getExtrasLayer()->getChildren().empty() || !c.extrasAndBackground);
        EXPECT_EQ(layer->getBackgroundLayer()->getChildByTag(888), nullptr);
        // The new hot dog can be dragged like the first.
        host.drag(w / 2, h / 2, w / 2 + 30, h / 2, 0.1);
        EXPECT_EQ(layer->getHotdog()->getPosition(), middle() + engine::Vec2(30, 0));
    }
}

// The bar comes to rest at one of its ends after every drag, fling or cancelled touch, and
// the page that back and next follow is the end it shows. A drag that begins on a button right
// of 492 sends it to its left end, one on another button but the first to its right end, even
// when the finger goes on dragging after the 0.2 s page (the rest of that drag is ignored); one
// that begins on the first button or on the seam between two goes to the end it was carried
// toward, or springs back.
TEST_F(DecorateLayerTest, TheCategoryBarRestsAtAnEndAfterEveryDrag) {
    ASSERT_NO_FATAL_FAILURE(open(3));
    engine::ListView* bar = layer->getCategoryBar();
    const float rightEnd = bar->getScrollView()->minContainerOffset().x;
    ASSERT_LT(rightEnd, 0.f) << "the bar is wider than its window";
    enum class Lift { Up, Cancel };
    struct Drag {
        int page;      // the end the bar shows when the finger goes down
        int button;    // the finger goes down on its centre, or on its right edge with seam
        bool seam;
        float by;      // points along the bar
        double seconds;
        Lift lift;
        int endsOn;    // the end it comes to rest at
    };
    const Drag drags[] = {
        // Beginning on a button: the button's place decides.
        {0, 2, false, -60, 0.2, Lift::Up, 1},   {0, 4, false, 60, 0.2, Lift::Up, 1},
        {0, 3, false, 60, 0.2, Lift::Up, 1},    {0, 4, false, 200, 0.3, Lift::Up, 1},
        {0, 2, false, 300, 0.6, Lift::Up, 1},   {0, 2, false, -400, 0.6, Lift::Up, 1},
        {0, 3, false, -150, 0.05, Lift::Up, 1}, {0, 3, false, 250, 0.4, Lift::Cancel, 1},
        {1, 6, false, -60, 0.2, Lift::Up, 0},   {1, 7, false, 60, 0.2, Lift::Up, 0},
        {1, 8, false, -300, 0.5, Lift::Up, 0},  {1, 5, false, 400, 0.6, Lift::Up, 0},
        {1, 6, false, 40, 0.05, Lift::Up, 0},   {1, 8, false, -250, 0.4, Lift::Cancel, 0},
        // The first button and the seams: where the drag carried the bar.
        {0, 1, false, -40, 0.1, Lift::Up, 1},   {0, 1, false, -500, 0.6, Lift::Up, 1},
        {0, 1, false, 120, 0.3, Lift::Up, 0},   {0, 1, false, 300, 0.05, Lift::Up, 0},
        {0, 1, false, -200, 0.3, Lift::Cancel, 1}, {0, 1, false, 150, 0.3, Lift::Cancel, 0},
        {0, 2, true, -100, 0.1, Lift::Up, 1},   {1, 6, true, 150, 0.3, Lift::Cancel, 0},
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    int row = 0;
    for (const Drag& d : drags) {
        SCOPED_TRACE("row " + std::to_string(row++));
        if (d.page == 0) bar->jumpToLeft();
        else bar->jumpToRight();
        host.frames(1);
        ASSERT_EQ(layer->getListPage(), d.page);
        const engine::Rect box = categoryButton(d.button)->getWorldBoundingBox();
        const engine::Vec2 from(d.seam ? box.getMaxX() : box.getMidX(), box.getMidY());
        ASSERT_TRUE(bar->getWorldBoundingBox().containsPoint(from)) << "the finger is off the bar";
        const long steps = std::max(1L, std::lround(d.seconds * 60));
        host.down(from.x, from.y);
        for (long i = 1; i <= steps; ++i) host.move(from.x + d.by * i / steps, from.y);
        if (d.lift == Lift::Up) {
            host.up(from.x + d.by, from.y);
        } else {
            // The system takes the finger away (a call comes in, a gesture of its own).
            dispatcher->dispatchTouchInDesign(engine::TouchPhase::CANCELLED, 0, engine::Vec2(from.x + d.by, from.y));
            host.frames(1);
        }
        host.wait(0.5);
        EXPECT_EQ(layer->getListPage(), d.endsOn);
        EXPECT_FLOAT_EQ(bar->getScrollView()->getContentOffset().x, d.endsOn ? rightEnd : 0.f);
        EXPECT_FALSE(layer->getGrid()->isVisible()) << "a drag is no tap";
    }

    // The drag of a child who opens the screen and pulls the bar the wrong way for a while: the
    // bar shows its right end, so next writes the dish at once.
    bar->jumpToLeft();
    host.frames(1);
    const engine::Rect fourth = categoryButton(4)->getWorldBoundingBox();
    host.drag(fourth.getMidX(), fourth.getMidY(), fourth.getMidX() + 200, fourth.getMidY(), 0.3);
    host.wait(0.3);
    ASSERT_EQ(layer->getListPage(), 1);
    EXPECT_FLOAT_EQ(bar->getScrollView()->getContentOffset().x, rightEnd);
    host.tap(GameHost::centreOf(layer->getNextButton()));
    EXPECT_TRUE(fs::exists(host.dataDir() + "hotdog0.png"));
}

// Next: the first press shows the bar's other end; presses within 0.2 s are ignored; then each
// press writes the dish (and the extras while there are some), numbered on through the run, and
// opens the result screen over the dish; its back button returns to the very same dish.
TEST_F(DecorateLayerTest, NextPagesFirstThenWritesTheCaptures) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 0));
    const engine::Vec2 next = GameHost::centreOf(layer->getNextButton());
    const int nextSounds = host.countAt("@audio effect Audios/next.mp3");
    auto captures = [this] {
        std::vector<std::string> found;
        for (const std::string& f : host.dataFiles())
            if (f.rfind("hotdog", 0) == 0 || f.rfind("extras", 0) == 0) found.push_back(f);
        return found;
    };
    host.tap(next);
    host.tap(next);  // within the guard
    host.wait(0.3);
    EXPECT_EQ(layer->getListPage(), 1);
    EXPECT_TRUE(captures().empty());
    EXPECT_EQ(host.countAt("@audio effect Audios/next.mp3"), nextSounds + 1);

    const engine::Vec2 outside(10, h - 10), onPlate(w / 2, h / 2 + 150), centre = middle();
    GameHost::Screen shown = host.screen();
    engine::Scene* decoration = host.scene();
    host.tap(next);
    ASSERT_EQ(captures(), std::vector<std::string>{"hotdog0.png"});
    EXPECT_EQ(DataManager::getInstance()->getImageNum(), 0);
    host.wait(0.2);
    ShareLayer* result = host.first<ShareLayer>();
    ASSERT_NE(result, nullptr) << "the result screen has moved in";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    // It shows the dish as the decoration screen did (the background differs beyond the plate).
    for (engine::Vec2 p : {onPlate, centre}) {
        const engine::Color4B a = host.screen().at(p.x, p.y), b = shown.at(p.x, p.y);
        EXPECT_NEAR(a.r, b.r, 2);
        EXPECT_NEAR(a.g, b.g, 2);
        EXPECT_NEAR(a.b, b.b, 2);
    }

    engine::Image dish0;
    ASSERT_TRUE(dish0.initWithImageFile(host.dataDir() + "hotdog0.png"));
    ASSERT_EQ(dish0.getWidth(), static_cast<int>(w));
    ASSERT_EQ(dish0.getHeight(), static_cast<int>(h));
    auto at = [this](const engine::Image& image, engine::Vec2 p) {
        const uint8_t* px = image.getData() + 4 * (static_cast<int>(h - 1 - p.y) * image.getWidth() + static_cast<int>(p.x));
        return engine::Color4B(px[0], px[1], px[2], px[3]);
    };
    // Where the plate and the sauce are, the capture is what the screen showed; elsewhere
    // (the background included) it is transparent.
    for (engine::Vec2 p : {onPlate, centre}) {
        SCOPED_TRACE(p.y);
        const engine::Color4B c = at(dish0, p), s = shown.at(p.x, p.y);
        EXPECT_EQ(c.a, 255);
        EXPECT_NEAR(c.r, s.r, 2);
        EXPECT_NEAR(c.g, s.g, 2);
        EXPECT_NEAR(c.b, s.b, 2);
    }
    const engine::Rect plateBox = layer->getDishLayer()->getChildByTag(111)->getBoundingBox();
    int strays = 0;
    for (int y = 0; y < static_cast<int>(h); y += 4)
        for (int x = 0; x < static_cast<int>(w); x += 4)
            if (!plateBox.containsPoint(engine::Vec2(x, y)) && at(dish0, engine::Vec2(x, y)).a) ++strays;
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(at(dish0, outside).a, 0);

    // Back from the result screen: the same dish with its sauce, after a bite taken there.
    const engine::Vec2 sauce = layer->getDishLayer()->getChildByTag(Cat::Sauce * 111)->getPosition();
    host.tap(centre);
    host.tap(GameHost::centreOf(result->getBackButton()));
    host.frames(2);
    EXPECT_EQ(host.scene(), decoration);
    EXPECT_EQ(host.first<DecorateLayer>(), layer);
    ASSERT_NE(layer->getDishLayer()->getChildByTag(Cat::Sauce * 111), nullptr);
    EXPECT_EQ(layer->getDishLayer()->getChildByTag(Cat::Sauce * 111)->getPosition(), sauce);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);

    // An extra: the next capture of the dish is the same picture (the bite was the result
    // screen's only), and the extra goes alone into extras0.png, inside its own box. The fresh
    // result screen keeps only the newest dish capture.
    host.wait(0.3);
    ASSERT_NO_FATAL_FAILURE(place(Cat::Extras, 0));
    host.wait(0.2);
    host.tap(next);
    EXPECT_EQ(captures(), (std::vector<std::string>{"extras0.png", "hotdog1.png"}));
    host.wait(0.2);
    ShareLayer* fresh = host.first<ShareLayer>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(DataManager::getInstance()->getImageNum(), 1);
    EXPECT_EQ(DataManager::getInstance()->getExtrasNum(), 0);
    engine::Image dish1, extras0;
    ASSERT_TRUE(dish1.initWithImageFile(host.dataDir() + "hotdog1.png"));
    ASSERT_TRUE(extras0.initWithImageFile(host.dataDir() + "extras0.png"));
    ASSERT_EQ(dish1.getDataLen(), dish0.getDataLen());
    EXPECT_TRUE(std::equal(dish0.getData(), dish0.getData() + dish0.getDataLen(), dish1.getData()));
    const engine::Rect extraBox = layer->getExtrasLayer()->getChildByTag(666)->getBoundingBox();
    int inside = 0, outsideBox = 0;
    for (int y = 0; y < static_cast<int>(h); y += 2)
        for (int x = 0; x < static_cast<int>(w); x += 2)
            if (at(extras0, engine::Vec2(x, y)).a) ++(extraBox.containsPoint(engine::Vec2(x, y)) ? inside : outsideBox);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outsideBox, 0);

    // The fresh result screen's canvas holds the new capture whole: the earlier bite is gone.
    engine::Image* canvas = fresh->getCanvas()->getCanvas()->newImage();
    ASSERT_NE(canvas, nullptr);
    for (engine::Vec2 p : {onPlate, centre}) {
        const engine::Color4B c = at(*canvas, p), d = at(dish1, p);
        EXPECT_NEAR(c.r, d.r, 2);
        EXPECT_NEAR(c.g, d.g, 2);
        EXPECT_NEAR(c.b, d.b, 2);
        EXPECT_EQ(c.a, 255);
    }
    canvas->release();
}

// Back pages the bar back first, then pushes the campfire without fork, whose next pops back to
// the very same dish; presses within 0.2 s are ignored.
TEST_F(DecorateLayerTest, BackPagesBackThenVisitsTheCampfireAndReturns) {
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(place(Cat::Veggies, 2));
    engine::Scene* decoration = host.scene();
    const engine::Vec2 back = GameHost::centreOf(layer->getBackButton());
    // Placing the veggie paged the bar right already; another next would open the result screen.
    ASSERT_EQ(layer->getListPage(), 1);

    host.tap(back);
    host.tap(back);  // within the guard: not the campfire
    host.wait(0.3);
    EXPECT_EQ(layer->getListPage(), 0);
    EXPECT_FLOAT_EQ(layer->getCategoryBar()->getScrollView()->getContentOffset().x, 0.f);
    EXPECT_EQ(host.scene(), decoration);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);

    const engine::Vec2 veggie = layer->getDishLayer()->getChildByTag(555)->getPosition();
    host.tap(back);
    host.frames(2);
    BakeHotDog* grill = host.first<BakeHotDog>();
    ASSERT_NE(grill, nullptr);
    EXPECT_FALSE(DataManager::getInstance()->getIsBake());
    EXPECT_EQ(grill->getForkSprite(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    // Sound switched off at the campfire stays off back on the dish, and its switch shows it.
    ASSERT_NE(grill->getSoundToggle(), nullptr);
    host.tap(GameHost::centreOf(grill->getSoundToggle()));
    ASSERT_TRUE(host.settings()->getBoolForKey("sound", false));
    ASSERT_NE(grill->getNextItem(), nullptr);
    host.tap(GameHost::centreOf(grill->getNextItem()));
    host.frames(2);
    EXPECT_EQ(host.scene(), decoration);
    EXPECT_EQ(flow::pictureOf(layer->getSoundToggle()->getSelectedItem()), "UI/btn_off@2x.png");
    EXPECT_EQ(host.first<DecorateLayer>(), layer);
    EXPECT_EQ(layer->getDishLayer()->getChildByTag(555)->getPosition(), veggie);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);

    // The dish is as it was and still answers: the top piece drags, a category opens.
    host.drag(veggie.x, veggie.y, veggie.x - 60, veggie.y, 0.1);
    EXPECT_EQ(layer->getDishLayer()->getChildByTag(555)->getPosition(), veggie + engine::Vec2(-60, 0));
    EXPECT_EQ(layer->getHotdog()->getPosition(), middle());
    tapCategory(Cat::Buns);
    EXPECT_TRUE(layer->getGrid()->isVisible());

    // Sound on again from here: one drag, one release sound (each piece listens once).
    host.tap(GameHost::centreOf(layer->getSoundToggle()));
    ASSERT_FALSE(host.settings()->getBoolForKey("sound", true));
    tapCategory(Cat::Buns);
    const int effects = host.countAt(kAddEffect);
    host.drag(veggie.x - 60, veggie.y, veggie.x, veggie.y, 0.1);
    EXPECT_EQ(host.countAt(kAddEffect), effects + 1);
}

// A catalogue picture that is missing places nothing, logs its path and leaves the earlier
// plate where it was.
TEST_F(DecorateLayerTest, AMissingPictureIsLoggedAndPlacesNothing) {
    ASSERT_NO_FATAL_FAILURE(open(1));
    // The same assets, less two pictures.
    const fs::path root = fs::path(host.dataDir()) / "assets";
    const std::vector<std::string> missing = {"decorate/sauce/sauce3.png", "decorate/plates/plate2.png"};
    for (const auto& entry : fs::recursive_directory_iterator(HOTDOG_ASSET_DIR)) {
        if (entry.is_directory()) continue;
        const std::string relative = fs::relative(entry.path(), HOTDOG_ASSET_DIR).string();
        if (std::find(missing.begin(), missing.end(), relative) != missing.end()) continue;
        fs::create_directories((root / relative).parent_path());
        fs::create_symlink(entry.path(), root / relative);
    }
    engine::FileUtils::setAssetRoot(root.string());
    engine::FileUtils::getInstance()->purgeCachedEntries();

    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 3));
    EXPECT_TRUE(tagged(layer->getDishLayer(), 444).empty());
    EXPECT_FALSE(layer->getGrid()->isVisible());
    EXPECT_EQ(host.countLog("DecorateLayer: no picture decorate/sauce/sauce3.png; nothing placed"), 1);

    ASSERT_NO_FATAL_FAILURE(place(Cat::Plates, 2));
    EXPECT_EQ(pictureOf(layer->getDishLayer()->getChildByTag(111)), "decorate/plates/plate0.png");
    EXPECT_EQ(DataManager::getInstance()->getPlateIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(place(Cat::Sauce, 2));
    EXPECT_EQ(tagged(layer->getDishLayer(), 444).size(), 1u) << "the others still place";
}

// The catalogue's names: ".jpg" pictures for backgrounds with ".png" icons, the last index of
// each category, and every file it names among the generated assets.
TEST(DecorationCatalogue, NamesEveryFileOfEachCategory) {
    EXPECT_EQ(Cat::iconFile(Cat::Background, 3), "icons/icon_background/icon_background3.png");
    EXPECT_EQ(Cat::pictureFile(Cat::Background, 3), "decorate/background/background3.jpg");
    EXPECT_EQ(Cat::pictureFile(Cat::Sides, 92), "decorate/sides/sides92.png");
    EXPECT_EQ(Cat::buttonPicture(Cat::Meat), "UI/btn_meats&cheeses@2x.png");
    const int last[] = {14, 21, 17, 32, 77, 81, 92, 11};
    for (int c = 1; c <= Cat::kCategories; ++c) {
        SCOPED_TRACE(Cat::entry(c)->key);
        EXPECT_EQ(Cat::itemCount(c) - 1, last[c - 1]);
        EXPECT_EQ(Cat::pictureFile(c, Cat::itemCount(c)), "");
        EXPECT_EQ(Cat::iconFile(c, -1), "");
        EXPECT_TRUE(fs::exists(fs::path(HOTDOG_ASSET_DIR) / Cat::buttonPicture(c)));
        for (int i = 0; i < Cat::itemCount(c); ++i) {
            EXPECT_TRUE(fs::exists(fs::path(HOTDOG_ASSET_DIR) / Cat::iconFile(c, i))) << Cat::iconFile(c, i);
            EXPECT_TRUE(fs::exists(fs::path(HOTDOG_ASSET_DIR) / Cat::pictureFile(c, i))) << Cat::pictureFile(c, i);
        }
    }
}

}  // namespace
