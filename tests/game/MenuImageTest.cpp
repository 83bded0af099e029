// The image button on the real home screen: pressed look, release outside and inside.
#include <gtest/gtest.h>

#include "Classes/widgets/MenuImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/GameHost.h"

namespace {

// One button goes through press, drag off, release and then a plain tap, with the same pixel
// sampled before, during and after.
TEST(MenuImage, PressedButtonShowsItsPictureDarkenedAndReleasingOutsideCallsNothing) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(2.1);
    auto* more = dynamic_cast<MenuImage*>(host.find("HomeLayer/Menu/MenuImage[2]"));
    ASSERT_NE(more, nullptr);
    const engine::Vec2 centre = GameHost::centreOf(more);
    // Must be read before the press: both the darkened and the restored colour are compared with
    // it.
    const engine::Color4B normal = host.pixelAt(centre.x, centre.y);

    host.down(centre.x, centre.y);
    // The cast does not check the type, so the assertion below catches only an absent picture.
    auto* pressedLook = static_cast<engine::Sprite*>(more->getSelectedImage());
    ASSERT_NE(pressedLook, nullptr);
    EXPECT_TRUE(pressedLook->isVisible());
    EXPECT_FALSE(more->getNormalImage()->isVisible());
    EXPECT_EQ(pressedLook->getColor(), engine::Color3B(122, 122, 122));
    EXPECT_EQ(more->getNormalImage()->getColor(), engine::Color3B::WHITE) << "the normal picture is never tinted";
    const engine::Color4B pressed = host.pixelAt(centre.x, centre.y);
    // The tint scales each channel by 122/255: a normal value of 200 should show as about 95. The
    // margin of 3 absorbs rounding.
    EXPECT_NEAR(pressed.r, normal.r * 122 / 255, 3);
    EXPECT_NEAR(pressed.g, normal.g * 122 / 255, 3);
    EXPECT_NEAR(pressed.b, normal.b * 122 / 255, 3);

    // The finger leaves the button before it lifts, so the release lands outside.
    host.move(centre.x, centre.y + 200);
    host.up(centre.x, centre.y + 200);
    EXPECT_EQ(host.countAt("@host showMoreGame"), 0);
    EXPECT_TRUE(more->getNormalImage()->isVisible());
    const engine::Color4B after = host.pixelAt(centre.x, centre.y);
    EXPECT_EQ(after.r, normal.r);
    EXPECT_EQ(after.g, normal.g);
    EXPECT_EQ(after.b, normal.b);

    // The same button does answer a tap inside, so the zero count above came from the release
    // point.
    host.tap(centre.x, centre.y);
    EXPECT_EQ(host.countAt("@host showMoreGame"), 1);
}

// Both buttons share one callback that appends its sender, so the list shows how often and for
// whom it ran.
TEST(MenuImage, CallsBackOnceWithItselfAndHasADisabledLookOnlyWhenGiven) {
    GameHost host;
    ASSERT_TRUE(host.started());
    host.wait(2.1);
    std::vector<engine::Ref*> senders;
    auto record = [&senders](engine::Ref* sender) { senders.push_back(sender); };
    MenuImage* plain = MenuImage::create("UI/btn_next@2x.png", "UI/btn_next@2x.png", record);
    MenuImage* withDisabled = MenuImage::create("UI/btn_next@2x.png", "UI/btn_next@2x.png", "UI/btn_pre@2x.png", record);
    ASSERT_TRUE(plain && withDisabled);
    EXPECT_EQ(plain->getDisabledImage(), nullptr);
    ASSERT_NE(withDisabled->getDisabledImage(), nullptr);
    // Unlike the pressed look, the disabled picture is not tinted.
    EXPECT_EQ(withDisabled->getDisabledImage()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(MenuImage::create("UI/no-such-picture.png", "UI/no-such-picture.png", record), nullptr);

    plain->setPosition(100, 500);
    withDisabled->setPosition(300, 500);
    host.first<engine::Layer>()->addChild(engine::Menu::create(plain, withDisabled), 50);
    host.frames(1);
    host.tap(100, 500);
    host.tap(300, 500);
    // Stops the test before the indexing below if a tap was lost; a callback run twice would also
    // change the size.
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0], plain);
    EXPECT_EQ(senders[1], withDisabled);
}

}  // namespace
