// Eating the dish on the result screen, through the real game: what a bite shows on the plate
// and beyond it, that the extras stay whole, which taps take no bite, the bite sound and the
// sound switch, and that bites are in the favourite taken afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/saved/GameSettings.h"
#include "Classes/widgets/MenuImage.h"
#include "game/GameFlow.h"
#include "game/ResultFixture.h"

using engine::Color4B;
using engine::Vec2;
using result::kDish;

namespace {

const char* const kBiteSound = "@audio effect Audios/eat.mp3";
// A point beside the extras square and within a bite taken at its centre.
constexpr int kBesideExtras = result::kExtrasHalf + 4;

// What the screen shows at design point (x, y) once the dish there is bitten away: the plate
// picture (centred on the screen) over the background picture (centred too).
struct Expected {
    engine::Image plate;
    engine::Image background;
    Vec2 centre;
    explicit Expected(const GameHost& host) : centre(host.visibleSize().width / 2, host.visibleSize().height / 2) {
        result::loadAsset(plate, "decorate/plates/plate0.png");
        result::loadAsset(background, "decorate/background/background2.jpg");
    }
    Color4B plateAt(int x, int y) const { return result::pictureAt(plate, centre, x, y); }
    Color4B bitten(int x, int y) const {
        return result::over(plateAt(x, y), result::pictureAt(background, centre, x, y));
    }
};

TEST(Eating, ABiteShowsThePlateOnItAndTheBackgroundBeyondItAndLeavesTheExtrasWhole) {
    GameHost host;
    ASSERT_TRUE(host.started());
    result::Dish dish;
    dish.extras = true;
    ShareLayer* screen = result::open(host, dish);
    ASSERT_NE(screen, nullptr);
    const Expected expected(host);
    const int cx = static_cast<int>(expected.centre.x), cy = static_cast<int>(expected.centre.y);
    const Vec2 extras = result::extrasCentre(host);
    // Left of the plate (about 560 wide), with a bite's width to spare.
    const int bx = cx - 380, by = cy;
    ASSERT_EQ(expected.plateAt(cx, cy).a, 255) << "the plate is solid in its middle";
    ASSERT_EQ(expected.plateAt(bx, by).a, 0) << "the point lies beyond the plate";
    ASSERT_EQ(expected.plateAt(static_cast<int>(extras.x) + kBesideExtras, static_cast<int>(extras.y)).a, 255);

    GameHost::Screen before = host.screen();
    EXPECT_COLOR_NEAR(before.at(cx, cy), kDish, 0);
    EXPECT_COLOR_NEAR(before.at(bx, by), kDish, 0);
    EXPECT_COLOR_NEAR(before.at(extras.x, extras.y), result::kExtras, 0);

    host.tap(cx, cy);
    host.tap(bx, by);
    host.tap(extras);
    GameHost::Screen after = host.screen();
    EXPECT_COLOR_NEAR(after.at(cx, cy), expected.bitten(cx, cy), 3) << "on the dish: the plate";
    EXPECT_COLOR_NEAR(after.at(cx + 20, cy - 20), expected.bitten(cx + 20, cy - 20), 3);
    EXPECT_COLOR_NEAR(after.at(bx, by), expected.bitten(bx, by), 3) << "beyond the plate: the background";
    EXPECT_COLOR_NEAR(result::canvasAt(screen, bx, by), Color4B(0, 0, 0, 0), 0) << "the canvas is transparent there";
    EXPECT_COLOR_NEAR(after.at(cx + 70, cy), kDish, 0) << "beside a bite the dish is whole";
    EXPECT_COLOR_NEAR(after.at(extras.x, extras.y), result::kExtras, 0) << "the extras are never bitten";
    EXPECT_COLOR_NEAR(after.at(extras.x + kBesideExtras, extras.y),
                      expected.bitten(int(extras.x) + kBesideExtras, int(extras.y)), 3)
        << "the dish beside the extras is";
    EXPECT_EQ(host.countAt(kBiteSound), 3);

    // A finger that goes down on the dish and lifts elsewhere bites where it lifts, once.
    const int dx = cx - 150, dy = cy + 100;
    host.down(cx + 150, cy - 100);
    host.move(dx, dy);
    host.up(dx, dy);
    GameHost::Screen dragged = host.screen();
    EXPECT_COLOR_NEAR(dragged.at(cx + 150, cy - 100), kDish, 0);
    EXPECT_COLOR_NEAR(dragged.at(dx, dy), expected.bitten(dx, dy), 3);
    EXPECT_EQ(host.countAt(kBiteSound), 4);
}

// A bite reads as food taken away: the plate it lays bare is not a blank (its glaze shows, a
// colour other than the plate's white), and round it the dish fades into the plate over the
// brush's soft rim instead of stopping at a hard edge.
TEST(Eating, ABitesEdgeFadesIntoThePlateWhichShowsItsGlaze) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ASSERT_NE(result::open(host), nullptr);
    const Expected expected(host);
    const int cx = static_cast<int>(expected.centre.x), cy = static_cast<int>(expected.centre.y);
    host.tap(cx, cy);
    GameHost::Screen after = host.screen();
    auto distance = [](Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    int glaze = 0;
    for (int y = cy - 20; y <= cy + 20; ++y)
        for (int x = cx - 25; x <= cx + 25; ++x) {
            EXPECT_COLOR_NEAR(after.at(x, y), expected.bitten(x, y), 3);
            glaze += distance(after.at(x, y), Color4B(255, 255, 255, 255)) >= 30;
        }
    EXPECT_GT(glaze, 10) << "the bitten plate shows no glaze, only white";
    // Walking out from the bite along eight rays, each crosses the rim: a pixel that is neither
    // the dish nor the bare plate but between them.
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        int between = 0;
        for (int r = 20; r < 60; ++r) {
            const int x = cx + int(std::lround(std::cos(a) * r)), y = cy + int(std::lround(std::sin(a) * r));
            const Color4B seen = after.at(x, y), plate = expected.bitten(x, y);
            const int toDish = distance(seen, kDish), toPlate = distance(seen, plate), span = distance(kDish, plate);
            between += toDish > span / 5 && toPlate > span / 5;
        }
        EXPECT_GE(between, 1) << "a hard edge at " << k * 45 << " degrees";
    }
}

// On a dense screen too (2x pictures) the bite lays bare the plate as it looks there, its dots
// where the plate has them: not one colour read from a single point of the plate.
TEST(Eating, OnEveryDensityABiteShowsThePlateDotForDot) {
    struct Frame {
        int width, height;
        // Per channel. The eating canvas holds one texel a design point, so on a 2x screen a
        // pixel at a dot's edge mixes two of the plate's points.
        int tolerance;
    };
    for (const Frame frame : {Frame{1136, 640, 3}, Frame{2272, 1280, 16}}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        GameHost::Options options;
        options.width = frame.width;
        options.height = frame.height;
        GameHost host(options);
        ASSERT_TRUE(host.started());
        ASSERT_NE(result::open(host), nullptr);
        const Expected expected(host);
        const int cx = static_cast<int>(expected.centre.x), cy = static_cast<int>(expected.centre.y);
        host.tap(cx, cy);
        GameHost::Screen after = host.screen();
        int dots = 0, worst = 0;
        for (int y = cy - 20; y <= cy + 20; ++y)
            for (int x = cx - 25; x <= cx + 25; ++x) {
                const Color4B seen = after.at(x + 0.5f, y + 0.5f), plate = expected.bitten(x, y);
                worst = std::max({worst, std::abs(seen.r - plate.r), std::abs(seen.g - plate.g), std::abs(seen.b - plate.b)});
                dots += plate.r <= 235 && seen.r <= 235;
            }
        EXPECT_LE(worst, frame.tolerance) << "the bitten area is not the plate there";
        EXPECT_GT(dots, 10) << "the plate's dots do not show in the bite";
    }
}

TEST(Eating, TapsOnButtonsAndOnAnOpenDialogTakeNoBite) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    const Vec2 centre(host.visibleSize().width / 2, host.visibleSize().height / 2);
    const Vec2 favourite = GameHost::centreOf(screen->getActionButton(ShareLayer::Favourite));

    host.tap(favourite);
    ASSERT_NE(host.first<PopLayer>(), nullptr) << "the favourite question is open";
    host.tap(centre);  // on the dialog's panel, over the dish
    host.tap(GameHost::centreOf(result::dialogButton(host, false)));
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
    host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::NewGame)));
    host.tap(GameHost::centreOf(result::dialogButton(host, false)));

    EXPECT_EQ(host.countAt(kBiteSound), 0);
    for (const Vec2& p : {centre, favourite, GameHost::centreOf(screen->getActionButton(ShareLayer::NewGame))})
        EXPECT_COLOR_NEAR(result::canvasAt(screen, int(p.x), int(p.y)), kDish, 0) << p.x << "," << p.y;
}

TEST(Eating, WithSoundOffABiteIsSilentUntilTheSwitchTurnsSoundOn) {
    GameHost host;
    ASSERT_TRUE(host.started());
    GameSettings::setSoundOff(true);
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getSoundToggle(), nullptr);
    EXPECT_EQ(flow::pictureOf(screen->getSoundToggle()->getSelectedItem()), "UI/btn_off@2x.png");
    const Vec2 centre(host.visibleSize().width / 2, host.visibleSize().height / 2);

    host.tap(centre);
    EXPECT_EQ(host.countAt(kBiteSound), 0);
    EXPECT_FALSE(testing_render::near(result::canvasAt(screen, int(centre.x), int(centre.y)), kDish, 0)) << "bitten all the same";

    host.tap(GameHost::centreOf(screen->getSoundToggle()));
    EXPECT_EQ(flow::pictureOf(screen->getSoundToggle()->getSelectedItem()), "UI/btn_on@2x.png");
    EXPECT_FALSE(GameSettings::isSoundOff());
    EXPECT_EQ(host.countAt(kBiteSound), 0) << "the switch itself takes no bite";
    host.tap(centre.x - 100, centre.y);
    EXPECT_EQ(host.countAt(kBiteSound), 1);
}

// The dish capture is copied into the canvas once; its full-screen texture goes then, and the
// dish, its bites and the favourite are all the canvas's.
TEST(Eating, TheDishCaptureIsLetGoOnceTheCanvasHoldsIt) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(flow::pictureHeld(host.dataDir() + StoredPictures::dishName(0)));
    const Expected expected(host);
    const int cx = static_cast<int>(expected.centre.x), cy = static_cast<int>(expected.centre.y);
    EXPECT_COLOR_NEAR(host.screen().at(cx + 70, cy), kDish, 0);
    host.tap(cx, cy);
    EXPECT_COLOR_NEAR(host.screen().at(cx, cy), expected.bitten(cx, cy), 3);
    EXPECT_COLOR_NEAR(host.screen().at(cx + 70, cy), kDish, 0);
}

TEST(Eating, TheBitesAreInTheFavouriteTakenAfterwards) {
    GameHost host;
    ASSERT_TRUE(host.started());
    ShareLayer* screen = result::open(host);
    ASSERT_NE(screen, nullptr);
    const Expected expected(host);
    const int cx = static_cast<int>(expected.centre.x), cy = static_cast<int>(expected.centre.y);
    host.tap(cx, cy);
    host.tap(cx - 380, cy);

    host.tap(GameHost::centreOf(screen->getActionButton(ShareLayer::Favourite)));
    host.tap(GameHost::centreOf(result::dialogButton(host, true)));
    engine::Image favourite;
    ASSERT_TRUE(favourite.initWithImageFile(host.dataDir() + "hotdoged1.png"));
    const int h = favourite.getHeight();
    // The dialog was over the middle when the picture was drawn: it is not in it.
    EXPECT_COLOR_NEAR(favourite.getPixel(cx, h - 1 - cy), expected.bitten(cx, cy), 3);
    EXPECT_COLOR_NEAR(favourite.getPixel(cx - 380, h - 1 - cy), expected.bitten(cx - 380, cy), 3);
    EXPECT_COLOR_NEAR(favourite.getPixel(cx + 150, h - 1 - (cy - 100)), kDish, 0);
}

}  // namespace
