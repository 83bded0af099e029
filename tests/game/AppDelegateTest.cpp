// Start-up: the design area chosen for each frame, the first scene, and the frame loop stopped
// in the background.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/app/AppDelegate.h"
#include "Classes/home/HomeLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameHost.h"

namespace {

TEST(AppDelegate, DesignSizeKeepsTheFrameShapeAndAtLeast960By640) {
    // The smaller of width / 960 and height / 640 sets the scale, and both sides are divided by
    // it. For 1280 x 720 that is min(1.333, 1.125) = 1.125, giving 1137.78 x 640; for 1024 x 768
    // it is 1.0667, giving 960 x 720.
    struct Case {
        int w, h;
        float designW, designH;
    };
    const Case cases[] = {
        {960, 640, 960.f, 640.f},      {1136, 640, 1136.f, 640.f},   {1280, 720, 1137.78f, 640.f},
        {1920, 1080, 1137.78f, 640.f}, {1024, 768, 960.f, 720.f},    {2048, 1536, 960.f, 720.f},
        {2560, 1600, 1024.f, 640.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameHost::Options options;
        options.width = c.w;
        options.height = c.h;
        // Each case starts its own game, which ends with the loop pass, so no frame size carries
        // over to the next.
        GameHost host(options);
        ASSERT_TRUE(host.started());
        engine::Director* director = engine::Director::getInstance();
        engine::Size design = director->getView()->getDesignResolutionSize();
        // The tolerance covers the table's rounding: 1280 / 1.125 is 1137.777..., written as
        // 1137.78.
        EXPECT_NEAR(design.width, c.designW, 0.01f);
        EXPECT_NEAR(design.height, c.designH, 0.01f);
        // One of the two sides is the minimum (to float rounding: 1024 / (1024 / 960) is
        // 959.99994 in 32-bit floats); nothing is cropped.
        EXPECT_TRUE(std::abs(design.width - 960.f) < 0.001f || std::abs(design.height - 640.f) < 0.001f)
            << design.width << " x " << design.height;
        EXPECT_NEAR(host.visibleSize().width, design.width, 0.01f);
        EXPECT_NEAR(host.visibleSize().height, design.height, 0.01f);
        // A visible area as large as the design area and starting at the origin leaves no strip
        // outside the frame.
        EXPECT_NEAR(director->getVisibleOrigin().x, 0.f, 0.01f);
        EXPECT_NEAR(director->getVisibleOrigin().y, 0.f, 0.01f);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(director->isDisplayStats());
        host.frames(1);
        ASSERT_NE(host.scene(), nullptr);
        EXPECT_NE(host.first<HomeLayer>(), nullptr) << "the home screen runs first";
    }
}

TEST(AppDelegate, BackgroundStopsTimersAndForegroundRestartsThem) {
    GameHost host;
    ASSERT_TRUE(host.started());
    // Uses up 1 s of the 2 s loading timer, so a part-run timer goes into the background.
    host.wait(1);
    const unsigned long framesBefore = engine::Director::getInstance()->getTotalFrames();
    host.background();
    // Long enough to tell: had the timer kept running, 1 + 5 = 6 s would be far past its 2 s.
    host.wait(5);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), framesBefore) << "no frames in the background";
    EXPECT_EQ(host.countAt("@host newsBlast"), 0) << "the loading timer stood still";

    host.foreground();
    EXPECT_EQ(host.countLog("applicationWillEnterForeground : "), 1);
    // Foreground time only: 1 + 0.9 = 1.9 s is just short of 2 s, and the next 0.2 s makes 2.1 s.
    // A timer restarted from zero would still be silent then.
    host.wait(0.9);
    EXPECT_EQ(host.countAt("@host newsBlast"), 0);
    host.wait(0.2);
    EXPECT_EQ(host.countAt("@host newsBlast"), 1) << "the 2 s ran on from where they stopped";
}

}  // namespace
