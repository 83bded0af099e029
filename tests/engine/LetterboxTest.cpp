// A design area of another shape than the screen, shown whole (what a resized window does): it
// is drawn centred between black bars, without stretching, and clip rectangles stay on the
// pixels of the design points they name.
#include <gtest/gtest.h>

#include "SceneRenderFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace testing_render;

namespace {

const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kGreen(0, 255, 0, 255);
const engine::Color4B kBlack(0, 0, 0, 255);

TEST_F(SceneRenderTest, AShownWholeDesignAreaIsDrawnBetweenBarsAndClipsInsideIt) {
    // 96 × 32 design points on the 96 × 64 screen: scale 1, 16 pixels of bar above and below.
    engine::Director* director = engine::Director::getInstance();
    director->getView()->setDesignResolutionSize(96, 32, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* layer = engine::LayerColor::create(kRed, 96, 32);
    scene->addChild(layer);
    director->runWithScene(scene);
    director->applyPendingSceneChange();
    director->drawScene();
    renderer->executeNow();
    EXPECT_EQ(screenAt(48, 8), kBlack) << "bar below";
    EXPECT_EQ(screenAt(48, 16), kRed) << "the design area's bottom row";
    EXPECT_EQ(screenAt(0, 32), kRed);
    EXPECT_EQ(screenAt(95, 32), kRed);
    EXPECT_EQ(screenAt(48, 47), kRed) << "the design area's top row";
    EXPECT_EQ(screenAt(48, 56), kBlack) << "bar above";

    // A clip of design points (0, 8) – (48, 24): pixels (0, 24) – (48, 40) between the bars.
    layer->setColor(engine::Color3B(0, 255, 0));
    renderer->beginFrame();
    renderer->pushClipRect(engine::Rect(0, 8, 48, 16));
    layer->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer->popClipRect();
    renderer->endFrame();
    EXPECT_EQ(screenAt(20, 30), kGreen);
    EXPECT_EQ(screenAt(47, 24), kGreen);
    EXPECT_EQ(screenAt(47, 39), kGreen);
    EXPECT_EQ(screenAt(50, 30), kBlack) << "right of the clip";
    EXPECT_EQ(screenAt(20, 21), kBlack) << "below the clip";
    EXPECT_EQ(screenAt(20, 42), kBlack) << "above the clip";
}

}  // namespace
