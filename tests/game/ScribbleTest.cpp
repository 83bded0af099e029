// The brush painting package against pixels worked out by hand: where a stamp takes its colours
// from the target, how Paint and Eraser combine with the canvas, which brush texels are drawn,
// where a segment is stamped, how targets are cached and placed, and the touch canvas.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "ExpectAssertions.h"
#include "engine/SceneRenderFixture.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/EventDispatcher.h"
#include "Classes/scribble/BrushFragment.h"
#include "Classes/scribble/Scribble.h"
#include "Classes/scribble/ScribbleNode.h"
#include "Classes/scribble/ScribbleTouchNode.h"

using engine::Color4B;
using engine::Vec2;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kHalfBlue(0, 0, 255, 128);
const Color4B kClear(0, 0, 0, 0);
const Color4B kGrey(128, 128, 128, 255);
const Color4B kWhite(255, 255, 255, 255);

// Canvas 32 × 32 whose picture covers world 0..32 on both axes, so world points are canvas
// pixels; targets and brushes are PNG files in the fixture's folder.
class ScribbleTest : public testing_render::SceneRenderTest {
protected:
    static constexpr int kSide = 32;

    void SetUp() override {
        SceneRenderTest::SetUp();
        engine::setLogObserver([this](const std::string& line) { lines.push_back(line); });
    }

    template <class T = ScribbleNode>
    T* canvasNode() {
        T* node = T::create(engine::Size(kSide, kSide));
        EXPECT_NE(node, nullptr);
        if (node) node->setPosition(Vec2(kSide / 2, kSide / 2));
        return node;
    }
    /// A picture of w × h whose pixel at column x, row y from the top is colour(x, y).
    template <class F>
    std::string picture(const std::string& name, int w, int h, F colour) {
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = colour(x, y);
                px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(px.data(), w, h));
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }
    std::string solidPicture(const std::string& name, int w, int h, Color4B c) {
        return picture(name, w, h, [c](int, int) { return c; });
    }
    /// 16 × 16, quadrants as seen upright: red top left, green top right, half-transparent
    /// blue bottom left, transparent bottom right.
    std::string quadrants() {
        return picture("quadrants.png", 16, 16, [](int x, int y) {
            if (y < 8) return x < 8 ? kRed : kGreen;
            return x < 8 ? kHalfBlue : kClear;
        });
    }
    /// The canvas pixel at (x, y) from its lower left corner.
    static Color4B pixel(ScribbleNode* node, int x, int y) {
        engine::Image* image = node->getCanvas()->newImage();
        Color4B c = image ? image->getPixel(x, kSide - 1 - y) : Color4B();
        if (image) image->release();
        return c;
    }
    static void fill(ScribbleNode* node, Color4B c) {
        node->getCanvas()->clear(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    }

    std::vector<std::string> lines;
};

TEST_F(ScribbleTest, TheBrushProgramIsTheStoredTextCachedUnderItsKey) {
    ScribbleNode* node = canvasNode();
    ASSERT_NE(node, nullptr);
    // The painter compiles the text the renderer tests run.
    EXPECT_STREQ(Scribble::kFragmentSource, kBrushFragmentSource);
    engine::GLProgram* cached = engine::GLProgramCache::getInstance()->getGLProgram("kScribbleShaderName");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(node->getScribble()->getBrush()->getGLProgram(), cached);
    EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::Paint);
    EXPECT_EQ(node->getScribble()->getTarget(), nullptr);
}

// Target placed at (20, 12): it covers canvas 12..28 × 4..20. An 8 × 8 brush stamped on the
// target's centre covers 16..24 × 8..16 and takes the target's middle texels 4..12 (rows from
// the top), so each quarter of the stamp shows one quadrant, upright.
struct Combination {
    const char* name;
    Scribble::BrushType type;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(ScribbleTest, AStampCombinesTheTargetUnderTheBrushWithTheCanvasByType) {
    const Combination cases[] = {
        // Paint replaces the canvas pixel, alpha and transparency included.
        {"paint", Scribble::Paint, kRed, kGreen, kHalfBlue, kClear},
        // Eraser scales the canvas by (1 − target alpha): gone under opaque texels, half there
        // under the half-transparent ones, untouched under transparent ones.
        {"eraser", Scribble::Eraser, kClear, kClear, Color4B(128, 128, 128, 127), kGrey},
    };
    const std::string target = quadrants();
    const std::string brush = solidPicture("brush8.png", 8, 8, kWhite);
    for (const Combination& c : cases) {
        SCOPED_TRACE(c.name);
        ScribbleNode* node = canvasNode();
        ASSERT_NE(node, nullptr);
        fill(node, kGrey);
        ASSERT_TRUE(node->useTarget(target, Vec2(20, 12)));
        ASSERT_TRUE(node->useBrush(brush, c.type));
        node->paint(Vec2(20, 12));

        EXPECT_COLOR_NEAR(pixel(node, 16, 15), c.topLeft, 1);
        EXPECT_COLOR_NEAR(pixel(node, 19, 12), c.topLeft, 1);
        EXPECT_COLOR_NEAR(pixel(node, 20, 15), c.topRight, 1);
        EXPECT_COLOR_NEAR(pixel(node, 23, 12), c.topRight, 1);
        EXPECT_COLOR_NEAR(pixel(node, 16, 8), c.bottomLeft, 1);
        EXPECT_COLOR_NEAR(pixel(node, 19, 11), c.bottomLeft, 1);
        EXPECT_COLOR_NEAR(pixel(node, 20, 11), c.bottomRight, 1);
        EXPECT_COLOR_NEAR(pixel(node, 23, 8), c.bottomRight, 1);
        // Just outside the brush's square, on the target: the canvas is as it was.
        for (const Vec2& p : {Vec2(15, 12), Vec2(24, 12), Vec2(20, 16), Vec2(20, 7)})
            EXPECT_COLOR_NEAR(pixel(node, int(p.x), int(p.y)), kGrey, 0) << p.x << "," << p.y;
    }
}

// On a brush's soft rim Paint mixes: a half-opaque brush texel leaves half of the canvas pixel
// and adds half of the target's, alpha too (colour and alpha premultiplied while they mix).
TEST_F(ScribbleTest, OnTheBrushsSoftRimPaintMixesTheTargetIntoTheCanvas) {
    ScribbleNode* node = canvasNode();
    ASSERT_NE(node, nullptr);
    fill(node, kGrey);
    ASSERT_TRUE(node->useTarget(quadrants(), Vec2(20, 12)));
    ASSERT_TRUE(node->useBrush(solidPicture("halfbrush8.png", 8, 8, Color4B(255, 255, 255, 128)), Scribble::Paint));
    node->paint(Vec2(20, 12));
    auto mix = [](Color4B canvas, Color4B target) {
        auto p = [](Color4B c, int v) { return v * c.a / 255.0; };
        const double a = 0.5 * target.a + 0.5 * canvas.a;
        auto channel = [&](int t, int c) {
            return static_cast<uint8_t>(std::lround((0.5 * p(target, t) + 0.5 * p(canvas, c)) * 255.0 / a));
        };
        return Color4B(channel(target.r, canvas.r), channel(target.g, canvas.g), channel(target.b, canvas.b),
                       static_cast<uint8_t>(std::lround(a)));
    };
    EXPECT_COLOR_NEAR(pixel(node, 17, 14), mix(kGrey, kRed), 3) << "half red over grey";
    EXPECT_COLOR_NEAR(pixel(node, 22, 14), mix(kGrey, kGreen), 3);
    EXPECT_COLOR_NEAR(pixel(node, 17, 9), mix(kGrey, kHalfBlue), 3);
    EXPECT_COLOR_NEAR(pixel(node, 22, 9), mix(kGrey, kClear), 3) << "half the canvas stays where the target is clear";
    EXPECT_COLOR_NEAR(pixel(node, 15, 12), kGrey, 0) << "outside the brush";
}

TEST_F(ScribbleTest, AStampTakesTheTargetTexelsUnderItWhereverTheTargetLies) {
    // The same target, off-centre stamp: brush at (16, 16) covers 12..20 × 12..20, which is the
    // target's top left 8 × 8 texels (target left edge x 12, top edge y 20): all red.
    ScribbleNode* node = canvasNode();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useTarget(quadrants(), Vec2(20, 12)));
    ASSERT_TRUE(node->useBrush(solidPicture("brush8.png", 8, 8, kWhite), Scribble::Paint));
    node->paint(Vec2(16, 16));
    for (const Vec2& p : {Vec2(12, 12), Vec2(19, 19), Vec2(12, 19), Vec2(19, 12)})
        EXPECT_COLOR_NEAR(pixel(node, int(p.x), int(p.y)), kRed, 0) << p.x << "," << p.y;
    EXPECT_COLOR_NEAR(pixel(node, 11, 15), kClear, 0);
    EXPECT_COLOR_NEAR(pixel(node, 20, 15), kClear, 0);
}

TEST_F(ScribbleTest, AFullyTransparentBrushTexelIsNeverDrawn) {
    // Brush 8 × 8: left half transparent, right half opaque. Both types would change the canvas
    // under an opaque texel (Paint with a transparent target clears, Eraser with an opaque one).
    const std::string brush = picture("halfbrush.png", 8, 8, [](int x, int) { return x < 4 ? kClear : kWhite; });
    const std::string opaque = solidPicture("opaque.png", 32, 32, kRed);
    const std::string transparent = solidPicture("transparent.png", 32, 32, kClear);
    for (auto [type, target] : {std::make_pair(Scribble::Paint, transparent), std::make_pair(Scribble::Eraser, opaque)}) {
        SCOPED_TRACE(type);
        ScribbleNode* node = canvasNode();
        ASSERT_NE(node, nullptr);
        fill(node, kGrey);
        ASSERT_TRUE(node->useTarget(target));
        ASSERT_TRUE(node->useBrush(brush, type));
        node->paint(Vec2(16, 16));  // brush over 12..20 × 12..20
        EXPECT_COLOR_NEAR(pixel(node, 12, 14), kGrey, 0) << "under a transparent brush texel";
        EXPECT_COLOR_NEAR(pixel(node, 15, 17), kGrey, 0) << "under a transparent brush texel";
        EXPECT_COLOR_NEAR(pixel(node, 16, 14), kClear, 0) << "under an opaque brush texel";
        EXPECT_COLOR_NEAR(pixel(node, 19, 17), kClear, 0) << "under an opaque brush texel";
    }
}

TEST_F(ScribbleTest, InterpolationStepsFromTheStartAndNeverReachesTheEnd) {
    struct Case {
        Vec2 a, b;
        float step;
        std::vector<Vec2> points;
    };
    const Case cases[] = {
        {Vec2(0, 0), Vec2(25, 0), 10, {Vec2(0, 0), Vec2(10, 0), Vec2(20, 0)}},
        {Vec2(0, 0), Vec2(3, 4), 2, {Vec2(0, 0), Vec2(1.2f, 1.6f), Vec2(2.4f, 3.2f)}},
        {Vec2(5, 5), Vec2(5.5f, 5.5f), 10, {}},  // less than one unit apart
        {Vec2(0, 0), Vec2(0, 30), 10, {Vec2(0, 0), Vec2(0, 10), Vec2(0, 20)}},  // 30 itself is b
        // A step below one (a brush narrower than four units) still advances, one unit a time.
        {Vec2(0, 0), Vec2(4, 0), 0, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0)}},
        {Vec2(0, 0), Vec2(3, 0), 0.25f, {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0)}},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> got = Scribble::interpolate(c.a, c.b, c.step);
        ASSERT_EQ(got.size(), c.points.size()) << "to " << c.b.x << "," << c.b.y << " step " << c.step;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.points[i].x, 1e-4);
            EXPECT_NEAR(got[i].y, c.points[i].y, 1e-4);
        }
    }
}

TEST_F(ScribbleTest, ASegmentIsStampedEveryQuarterBrushWidthFromItsStart) {
    // A 40 × 4 brush, opaque only in its middle column (texel 20): each stamp centred on x
    // paints the one column x. Step 40 / 4 = 10: from 4 to 29 (25 long) the stamps land on
    // 4, 14 and 24; 29 itself is not stamped.
    ScribbleNode* node = canvasNode();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useTarget(solidPicture("red.png", 32, 32, kRed)));
    ASSERT_TRUE(node->useBrush(picture("column.png", 40, 4, [](int x, int) { return x == 20 ? kWhite : kClear; }),
                               Scribble::Paint));
    node->paint(Vec2(4, 16), Vec2(29, 16));
    std::vector<int> painted;
    for (int x = 0; x < kSide; ++x)
        if (pixel(node, x, 16) == kRed) painted.push_back(x);
    EXPECT_EQ(painted, (std::vector<int>{4, 14, 24}));

    // A brush 2 wide gives a step below one: it still ends, stamping every unit.
    ASSERT_TRUE(node->useBrush(solidPicture("dot.png", 2, 2, kWhite), Scribble::Paint));
    fill(node, kClear);
    node->paint(Vec2(10, 5), Vec2(14, 5));  // stamps at 10, 11, 12, 13, each covering x−1 and x
    painted.clear();
    for (int x = 0; x < kSide; ++x)
        if (pixel(node, x, 5) == kRed) painted.push_back(x);
    EXPECT_EQ(painted, (std::vector<int>{9, 10, 11, 12, 13}));

    fill(node, kClear);
    node->paint(Vec2(10, 5), Vec2(10.5f, 5.5f));
    EXPECT_COLOR_NEAR(pixel(node, 10, 5), kClear, 0) << "ends less than a unit apart stamp nothing";
}

TEST_F(ScribbleTest, ACachedTargetKeepsItsPlaceAndANewOneLiesAtTheCanvasCentre) {
    ScribbleNode* node = canvasNode();
    ASSERT_NE(node, nullptr);
    const std::string quads = quadrants();
    const std::string red = solidPicture("red.png", 8, 8, kRed);

    ASSERT_TRUE(node->useTarget(red));
    EXPECT_EQ(node->cachedTarget(red)->getPosition(), Vec2(16, 16)) << "first use: the canvas centre";

    ASSERT_TRUE(node->useTarget(quads, Vec2(20, 12)));
    ASSERT_TRUE(node->useTarget(red));
    ASSERT_TRUE(node->useTarget(quads));  // cached: not moved back to the centre
    engine::Sprite* cached = node->cachedTarget(quads);
    EXPECT_EQ(node->getScribble()->getTarget(), cached);
    EXPECT_EQ(cached->getPosition(), Vec2(20, 12));

    // Another sprite of the same picture changes nothing, not even the place painted from.
    engine::Sprite* twin = engine::Sprite::createWithTexture(cached->getTexture());
    ASSERT_TRUE(node->useTarget(twin, Vec2(5, 5)));
    EXPECT_EQ(node->getScribble()->getTarget(), cached);

    // And the pixels agree: the stamp at (20, 12) shows the quadrants as placed there.
    ASSERT_TRUE(node->useBrush(solidPicture("brush8.png", 8, 8, kWhite), Scribble::Paint));
    node->paint(Vec2(20, 12));
    EXPECT_COLOR_NEAR(pixel(node, 17, 14), kRed, 0);
    EXPECT_COLOR_NEAR(pixel(node, 22, 14), kGreen, 0);
}

TEST_F(ScribbleTest, WithoutATargetOrABrushPictureNothingIsPaintedOrChanged) {
    ScribbleNode* node = canvasNode();
    ASSERT_NE(node, nullptr);
    fill(node, kGrey);
    const std::string brush = solidPicture("brush8.png", 8, 8, kWhite);

    // A fresh node has no target: nothing is drawn.
    ASSERT_TRUE(node->useBrush(brush, Scribble::Paint));
    node->paint(Vec2(16, 16));
    EXPECT_COLOR_NEAR(pixel(node, 16, 16), kGrey, 0);

    // A target that cannot be loaded leaves none, rather than painting with the previous one.
    ASSERT_TRUE(node->useTarget(solidPicture("red.png", 32, 32, kRed)));
    EXPECT_FALSE(node->useTarget(folder + "/missing.png"));
    EXPECT_EQ(node->getScribble()->getTarget(), nullptr);
    node->paint(Vec2(16, 16));
    EXPECT_COLOR_NEAR(pixel(node, 16, 16), kGrey, 0);
    ASSERT_TRUE(node->useTarget(nullptr));
    node->paint(Vec2(16, 16));
    EXPECT_COLOR_NEAR(pixel(node, 16, 16), kGrey, 0);

    // An empty brush path or a missing brush picture keeps the previous brush and its type.
    ASSERT_TRUE(node->useTarget(folder + "/red.png"));
    EXPECT_FALSE(node->useBrush("", Scribble::Eraser));
    {
        ExpectAssertions expect("brush is null");
        EXPECT_FALSE(node->useBrush(folder + "/missing.png", Scribble::Eraser));
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Warning: Dot use this function frequently"), 3);
    EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::Paint);
    node->paint(Vec2(16, 16));
    EXPECT_COLOR_NEAR(pixel(node, 13, 13), kRed, 0) << "the 8 × 8 brush still paints";
    EXPECT_COLOR_NEAR(pixel(node, 11, 13), kGrey, 0);
}

TEST_F(ScribbleTest, TheTouchCanvasPaintsOnlyWhenEnabledAndThenSwallowsTheTouch) {
    auto* node = canvasNode<ScribbleTouchNode>();
    ASSERT_NE(node, nullptr);
    node->onEnter();  // as in a running scene
    ASSERT_TRUE(node->useTarget(solidPicture("red.png", 32, 32, kRed)));
    ASSERT_TRUE(node->useBrush(solidPicture("dot.png", 2, 2, kWhite), Scribble::Paint));
    // A listener asked after the canvas: it hears what the canvas does not claim.
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(below, 2);
    auto touch = [&](engine::TouchPhase phase, float x, float y) { dispatcher->dispatchTouchInDesign(phase, 0, Vec2(x, y)); };

    EXPECT_FALSE(node->isEnabled()) << "off from the start";
    touch(engine::TouchPhase::BEGAN, 5, 5);
    touch(engine::TouchPhase::MOVED, 15, 5);
    touch(engine::TouchPhase::ENDED, 15, 5);
    EXPECT_EQ(heardBelow, 1);
    EXPECT_COLOR_NEAR(pixel(node, 5, 5), kClear, 0);
    EXPECT_COLOR_NEAR(pixel(node, 10, 5), kClear, 0);

    node->setEnabled(true);
    touch(engine::TouchPhase::BEGAN, 5, 20);
    touch(engine::TouchPhase::MOVED, 15, 20);  // stamps 15 down to 6; 5 was stamped at the start
    touch(engine::TouchPhase::ENDED, 25, 20);
    EXPECT_EQ(heardBelow, 1) << "the claimed touch is swallowed";
    for (int x : {4, 5, 8, 12, 14, 24})
        EXPECT_COLOR_NEAR(pixel(node, x, 20), kRed, 0) << x;
    EXPECT_COLOR_NEAR(pixel(node, 18, 20), kClear, 0) << "nothing between the last move and the end";
    dispatcher->removeEventListener(below);
    node->onExit();
}

}  // namespace
