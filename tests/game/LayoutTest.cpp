// The layout function and the default background layer, in the design area of a real start-up.
#include <gtest/gtest.h>

#include "Classes/widgets/BaseLayer.h"
#include "Classes/widgets/SetPosition.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "game/GameHost.h"

namespace {

// Each row places a fresh node and compares where it lands. A border on the far side is measured
// back from that edge, so right with x 100 gives 1136 - 100 = 1036, and top with y 50 gives 640 -
// 50 = 590.
TEST(SetPosition, EachAxisLooksAtItsOwnBitsAndTheFirstMatchWins) {
    GameHost host;  // 1136 x 640, origin (0, 0)
    ASSERT_TRUE(host.started());
    struct Case {
        const char* what;
        float x, y;
        int xBorder, yBorder;
        float wantX, wantY;
    };
    // With the origin at (0, 0), left and bottom give the same numbers as none. In the fifth row
    // the top bit in the x border is ignored, while in the y border the none bit wins over top, so
    // y stays 50.
    const Case cases[] = {
        {"none, none", 10, 20, BorderNone, BorderNone, 10, 20},
        {"right, top", 100, 50, BorderRight, BorderTop, 1036, 590},
        {"left, bottom", 100, 50, BorderLeft, BorderBottom, 100, 50},
        {"3 acts as none", 100, 50, BorderNone | BorderLeft, BorderNone | BorderLeft, 100, 50},
        {"right beats nothing, none beats top", 100, 50, BorderRight | BorderTop, BorderNone | BorderTop, 1036, 50},
        {"no bit of the axis", 100, 50, BorderTop, BorderLeft, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* node = engine::Node::create();
        // The two anchor parts differ, so swapping them would fail the checks below.
        _G_SetPosition(node, c.x, c.y, engine::Vec2(0.25f, 0.75f), static_cast<BorderType>(c.xBorder),
                       static_cast<BorderType>(c.yBorder));
        EXPECT_FLOAT_EQ(node->getPositionX(), c.wantX);
        EXPECT_FLOAT_EQ(node->getPositionY(), c.wantY);
        EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.25f);
        EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 0.75f);
        EXPECT_EQ(node->getParent(), nullptr);
    }
    // Nothing is expected afterwards: the test passes if the call returns.
    _G_SetPosition(nullptr, 1, 2, engine::Vec2(0.5f, 0.5f), BorderNone, BorderNone);  // a missing picture: logged
}

TEST(BaseLayer, ShowsTheDefaultBackgroundCentredOnTheVisibleArea) {
    for (auto frame : {std::make_pair(1136, 640), std::make_pair(1024, 768)}) {
        GameHost::Options options;
        options.width = frame.first;
        options.height = frame.second;
        GameHost host(options);
        ASSERT_TRUE(host.started());
        BaseLayer* layer = BaseLayer::create();
        ASSERT_NE(layer, nullptr);
        auto* background = host.first<engine::Sprite>(layer);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getFilePath(), "UI/default_background@2x.jpg");
        EXPECT_EQ(background->getLocalZOrder(), 0);
        // The centre is taken from the visible size, not from the frame's numbers; at 1136 x 640
        // it is (568, 320). The position is the picture's middle only together with the 0.5
        // anchors checked below.
        EXPECT_FLOAT_EQ(background->getPositionX(), host.visibleSize().width / 2);
        EXPECT_FLOAT_EQ(background->getPositionY(), host.visibleSize().height / 2);
        EXPECT_FLOAT_EQ(background->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(background->getAnchorPoint().y, 0.5f);
    }
}

}  // namespace
