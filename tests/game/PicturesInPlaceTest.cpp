// The pictures where the screens put them: the flames over the hot dog the child is cooking, and
// the sides and backgrounds around the round buttons. The places come from the running game
// (its nodes and its own in-fire test); the pixels from the generated picture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "Classes/widgets/MyButton.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/result/ShareLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "game/GameFlow.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameHost.h"
#include "game/ResultFixture.h"

namespace {

engine::RefPtr<engine::Image> loadPicture(const std::string& rel) {
    engine::RefPtr<engine::Image> img(new engine::Image());
    img->release();  // RefPtr holds the one reference
    if (!img->initWithImageFile(std::string(HOTDOG_ASSET_DIR) + "/" + rel)) return engine::RefPtr<engine::Image>();
    return img;
}

// A picture as the screen shows it: looked up by a point of the screen inside the box it is drawn
// in (origin bottom left, as the nodes are placed); outside it, nothing.
struct Placed {
    engine::RefPtr<engine::Image> img;
    engine::Rect box;

    engine::Color4B at(float x, float y) const {
        const float u = (x - box.getMinX()) / box.size.width, v = (box.getMaxY() - y) / box.size.height;
        if (u < 0 || v < 0 || u >= 1 || v >= 1) return engine::Color4B(0, 0, 0, 0);
        return img->getPixel(int(u * img->getWidth()), int(v * img->getHeight()));
    }
};

// One sample of the hot dog on the fork: a point of its picture (relative to the test point of
// the grill, the fork's corner) and how opaque the hot dog is there.
struct HotdogSample {
    engine::Vec2 offset;
    float alpha;
    float rgb[3];
};

class FlamesOverTheHotDog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.started());
        grill = flow::openGrill(host, 0);
        ASSERT_NE(grill, nullptr);
        ASSERT_NE(grill->getHotdogSprite(), nullptr);
        hand = std::make_unique<flow::Hand>(host, grill);
        flames.box = grill->getFireSprite()->getBoundingBox();
    }

    // The hot dog picture of stage, sampled every point of the screen at its place on the fork.
    std::vector<HotdogSample> hotdogSamples(int stage) const {
        const engine::Sprite* fork = grill->getForkSprite();
        const engine::Sprite* hotdog = grill->getHotdogSprite();
        const engine::Rect local = hotdog->getBoundingBox();
        Placed picture{loadPicture(flow::hotdogPicture(0, stage)), engine::Rect()};
        EXPECT_TRUE(picture.img);
        if (!picture.img) return {};
        const engine::Vec2 origin = fork->convertToWorldSpace(local.origin);
        picture.box = engine::Rect(origin.x, origin.y, local.size.width, local.size.height);
        const engine::Vec2 corner = hand->hotdogPoint();
        std::vector<HotdogSample> out;
        for (float y = picture.box.getMinY() + 0.5f; y < picture.box.getMaxY(); y += 1)
            for (float x = picture.box.getMinX() + 0.5f; x < picture.box.getMaxX(); x += 1) {
                const engine::Color4B c = picture.at(x, y);
                if (c.a == 0) continue;
                out.push_back({engine::Vec2(x, y) - corner, c.a / 255.f, {float(c.r), float(c.g), float(c.b)}});
            }
        return out;
    }

    // Where the centre of the hot dog is when the fork's corner is at corner.
    engine::Vec2 hotdogCentre(const engine::Vec2& corner) const {
        const engine::Sprite* hotdog = grill->getHotdogSprite();
        const engine::Rect local = hotdog->getBoundingBox();
        const engine::Vec2 mid = grill->getForkSprite()->convertToWorldSpace(
            engine::Vec2(local.getMidX(), local.getMidY()));
        return mid - hand->hotdogPoint() + corner;
    }

    // The flames' mean opacity over the hot dog with the fork's corner at corner.
    double meanOpacity(const std::vector<HotdogSample>& hotdog, const engine::Vec2& corner) const {
        double sum = 0, weight = 0;
        for (const HotdogSample& s : hotdog) {
            const engine::Vec2 p = corner + s.offset;
            sum += s.alpha * flames.at(p.x, p.y).a / 255.0;
            weight += s.alpha;
        }
        return weight > 0 ? sum / weight : 0;
    }

    // The hot dog's mean colour as the screen shows it through the flames.
    std::array<double, 3> seenColour(const std::vector<HotdogSample>& hotdog, const engine::Vec2& corner) const {
        std::array<double, 3> sum{0, 0, 0};
        double weight = 0;
        for (const HotdogSample& s : hotdog) {
            const engine::Vec2 p = corner + s.offset;
            const engine::Color4B f = flames.at(p.x, p.y);
            const double a = f.a / 255.0;
            sum[0] += s.alpha * (f.r * a + s.rgb[0] * (1 - a));
            sum[1] += s.alpha * (f.g * a + s.rgb[1] * (1 - a));
            sum[2] += s.alpha * (f.b * a + s.rgb[2] * (1 - a));
            weight += s.alpha;
        }
        for (double& v : sum) v /= weight;
        return sum;
    }

    GameHost host;
    BakeHotDog* grill = nullptr;
    std::unique_ptr<flow::Hand> hand;
    Placed flames;
};

// Wherever the child holds the hot dog in the fire from the flames' centre upwards, every frame
// of the flames leaves it at least half visible: their mean opacity over its picture is at most
// one half.
TEST_F(FlamesOverTheHotDog, EveryFrameLetsTheHotDogShowThroughFromTheCentreUp) {
    const std::vector<HotdogSample> hotdog = hotdogSamples(0);
    ASSERT_GT(hotdog.size(), 1000u);
    const engine::Vec2 centre(flames.box.getMidX(), flames.box.getMidY());
    std::vector<engine::Vec2> corners;
    for (float y = flames.box.getMinY() - 60; y <= flames.box.getMaxY() + 60; y += 5)
        for (float x = flames.box.getMinX() - 60; x <= flames.box.getMaxX() + 60; x += 5) {
            const engine::Vec2 corner(x, y);
            if (grill->isInFire(corner) && hotdogCentre(corner).y >= centre.y) corners.push_back(corner);
        }
    ASSERT_GT(corners.size(), 100u) << "the in-fire test found almost no place";
    for (int f = 0; f < 10; ++f) {
        flames.img = loadPicture("other/fire/fire_" + std::to_string(f) + ".png");
        ASSERT_TRUE(flames.img) << f;
        double worst = 0;
        engine::Vec2 worstAt;
        for (const engine::Vec2& corner : corners) {
            const double o = meanOpacity(hotdog, corner);
            if (o > worst) worst = o, worstAt = corner;
        }
        EXPECT_LE(worst, 0.5) << "fire_" << f << " hides the hot dog at " << worstAt.x << "," << worstAt.y;
    }
}

// Through the flames each stage of cooking looks different from the next: in every frame, the
// step in the hot dog's colour from one stage to the next, seen through the flames, keeps at
// least half of the step its pictures make.
TEST_F(FlamesOverTheHotDog, EachStageCanBeToldFromTheNextThroughTheFlames) {
    const engine::Vec2 corner = hand->inFire();
    ASSERT_TRUE(grill->isInFire(corner));
    std::vector<std::vector<HotdogSample>> stages;
    for (int s = 0; s < 5; ++s) stages.push_back(hotdogSamples(s));
    auto distance = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    std::vector<double> bare;
    flames.img = loadPicture("other/fire/fire_0.png");
    const engine::Rect box = flames.box;
    flames.box = engine::Rect(-10000, -10000, 1, 1);  // no flames anywhere near
    for (int s = 0; s + 1 < 5; ++s)
        bare.push_back(distance(seenColour(stages[s], corner), seenColour(stages[s + 1], corner)));
    flames.box = box;
    for (int f = 0; f < 10; ++f) {
        flames.img = loadPicture("other/fire/fire_" + std::to_string(f) + ".png");
        ASSERT_TRUE(flames.img) << f;
        for (int s = 0; s + 1 < 5; ++s) {
            const double d = distance(seenColour(stages[s], corner), seenColour(stages[s + 1], corner));
            EXPECT_GE(d, bare[s] / 2) << "fire_" << f << ": stages " << s << " and " << s + 1
                                      << " look alike in the fire (" << d << " of " << bare[s] << ")";
        }
    }
}

// Frames from 4:3 to beyond 20:9: design areas of 960 × 640, 960 × 720, 1136 × 640, 1422 × 640 and
// 1480 × 640.
const std::pair<int, int> kScreenShapes[] = {{960, 640}, {1024, 768}, {1136, 640}, {2400, 1080}, {1480, 640}};

// The round buttons of the decoration and result screens, as discs on the screen.
struct Disc {
    engine::Vec2 centre;
    float radius;
    std::string name;
};

Disc discOf(const engine::Node* button, const std::string& name) {
    const engine::Rect box = button->getBoundingBox();
    const engine::Vec2 centre = button->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    return {centre, std::min(box.size.width, box.size.height) / 2, name};
}

std::vector<Disc> roundButtons(GameHost& host) {
    std::vector<Disc> out;
    SceneFlow::replace(DecorateLayer::createScene());
    host.frames(2);
    const DecorateLayer* decoration = host.first<DecorateLayer>();
    EXPECT_NE(decoration, nullptr);
    if (!decoration) return out;
    for (auto [node, name] : {std::pair<const engine::Node*, const char*>{decoration->getSoundToggle(), "sound"},
                              {decoration->getResetButton(), "reset"},
                              {decoration->getBackButton(), "back"},
                              {decoration->getNextButton(), "next"}}) {
        EXPECT_NE(node, nullptr) << name;
        if (node) out.push_back(discOf(node, std::string("decoration ") + name));
    }
    const ShareLayer* share = result::open(host);
    EXPECT_NE(share, nullptr);
    if (!share) return out;
    for (auto [node, name] : {std::pair<const engine::Node*, const char*>{share->getSoundToggle(), "sound"},
                              {share->getBackButton(), "back"},
                              {share->getActionButton(ShareLayer::Save), "save"},
                              {share->getActionButton(ShareLayer::Favourite), "favourite"},
                              {share->getActionButton(ShareLayer::NewGame), "new game"}}) {
        EXPECT_NE(node, nullptr) << name;
        if (node) out.push_back(discOf(node, std::string("result ") + name));
    }
    return out;
}

// Runs check with the visible size and the round buttons of a game started at each screen shape.
void atEveryScreenShape(const std::function<void(GameHost&, const engine::Size&, const std::vector<Disc>&)>& check) {
    for (auto [w, h] : kScreenShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameHost::Options options;
        options.width = w;
        options.height = h;
        GameHost host(options);
        ASSERT_TRUE(host.started());
        host.frames(2);
        const std::vector<Disc> buttons = roundButtons(host);
        ASSERT_EQ(buttons.size(), 9u);
        check(host, host.visibleSize(), buttons);
    }
}

// What a child places never hides a round button: on every screen shape from 4:3 to beyond
// 20:9, no side shows an opaque pixel where a round button of the decoration or result screen
// is (the side's corner at (0, H/4), as the catalogue places it).
TEST(PicturesInPlace, NoSideLiesUnderARoundButton) {
    constexpr int kSides = 7;
    const DecorationCatalogue::Entry* sides = DecorationCatalogue::entry(kSides);
    ASSERT_NE(sides, nullptr);
    ASSERT_EQ(sides->placement.position, DecorationCatalogue::Position::BottomLeftAtQuarterHeight);
    std::vector<engine::RefPtr<engine::Image>> pictures;
    for (int i = 0; i < sides->items; ++i) {
        pictures.push_back(loadPicture(DecorationCatalogue::pictureFile(kSides, i)));
        ASSERT_TRUE(pictures.back()) << i;
    }
    atEveryScreenShape([&](GameHost&, const engine::Size& screen, const std::vector<Disc>& buttons) {
        const float quarter = screen.height / 4;
        for (int i = 0; i < sides->items; ++i) {
            const engine::Image& img = *pictures[i];
            for (const Disc& d : buttons) {
                int under = 0;
                for (int y = 0; y < img.getHeight(); ++y)
                    for (int x = 0; x < img.getWidth(); ++x) {
                        const engine::Vec2 p(x + 0.5f, quarter + img.getHeight() - y - 0.5f);
                        under += img.getPixel(x, y).a > 32 && p.distance(d.centre) < d.radius;
                    }
                EXPECT_EQ(under, 0) << DecorationCatalogue::pictureFile(kSides, i) << " lies under the " << d.name
                                    << " button";
            }
        }
    });
}

// Sides placed one after another each stand where no other side stands: what they show does not
// overlap, stays on the screen, and lies under no round button of the decoration or result
// screen, on every screen shape. The widest sides are taken, three of them.
TEST(PicturesInPlace, SidesPlacedOneAfterAnotherStandApart) {
    constexpr int kSides = DecorationCatalogue::Sides;
    std::vector<int> widest;
    for (int i = 0; i < DecorationCatalogue::itemCount(kSides); ++i) widest.push_back(i);
    std::vector<engine::RefPtr<engine::Image>> pictures;
    for (int i : widest) pictures.push_back(loadPicture(DecorationCatalogue::pictureFile(kSides, i)));
    std::stable_sort(widest.begin(), widest.end(), [&](int a, int b) {
        return pictures[a]->getWidth() > pictures[b]->getWidth();
    });
    widest.resize(3);
    atEveryScreenShape([&](GameHost& host, const engine::Size& screen, const std::vector<Disc>& buttons) {
        SceneFlow::replace(DecorateLayer::createScene());
        host.frames(2);
        DecorateLayer* decoration = host.first<DecorateLayer>();
        ASSERT_NE(decoration, nullptr);
        std::vector<engine::Rect> shown;
        for (int i : widest) {
            decoration->addPicture(kSides, 0, nullptr, i);
            MyButton* side = dynamic_cast<MyButton*>(decoration->getDishLayer()->getChildren().back());
            ASSERT_NE(side, nullptr);
            ASSERT_EQ(side->getFilePath(), DecorationCatalogue::pictureFile(kSides, i));
            EXPECT_FLOAT_EQ(side->getPositionY(), screen.height / 4) << "along the plate's foot";
            const engine::Rect box = side->getNodeToParentTransform().apply(side->shownPart());
            EXPECT_GE(box.getMinX(), 0.f) << i;
            EXPECT_LE(box.getMaxX(), screen.width) << i;
            for (const engine::Rect& other : shown)
                EXPECT_FALSE(box.getMinX() < other.getMaxX() && other.getMinX() < box.getMaxX())
                    << DecorationCatalogue::pictureFile(kSides, i) << " stands on another side";
            shown.push_back(box);
            const engine::Image& img = *pictures[i];
            const engine::Vec2 corner = side->getPosition();
            for (const Disc& d : buttons) {
                int under = 0;
                for (int y = 0; y < img.getHeight(); ++y)
                    for (int x = 0; x < img.getWidth(); ++x) {
                        const engine::Vec2 p(corner.x + x + 0.5f, corner.y + img.getHeight() - y - 0.5f);
                        under += img.getPixel(x, y).a > 32 && p.distance(d.centre) < d.radius;
                    }
                EXPECT_EQ(under, 0) << DecorationCatalogue::pictureFile(kSides, i) << " lies under the " << d.name;
            }
        }
    });
}

// A background shows only its ground where a round button stands: at each button's place the
// picture the game shows is, to JPEG's noise, the same as the generator's bare ground of that
// background (a sun, a ball or a scattered star there would differ by far more). The picture
// is centred on the screen, as both screens put it.
TEST(PicturesInPlace, NoThingOfABackgroundLiesUnderARoundButton) {
    constexpr int kBackgrounds = 8;
    const DecorationCatalogue::Entry* entry = DecorationCatalogue::entry(kBackgrounds);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->placement.position, DecorationCatalogue::Position::Centre);
    const std::filesystem::path bare =
        std::filesystem::temp_directory_path() / ("bare-grounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bare);
    {
        std::ofstream list(bare / "list.txt");
        for (int i = 0; i < entry->items; ++i) list << "bare/decorate/background/background" << i << ".png\n";
    }
    const std::string cmd = std::string("\"") + ASSETGEN_PROGRAM + "\" --out \"" + bare.string() + "\" --list \"" +
                            (bare / "list.txt").string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<engine::RefPtr<engine::Image>> shown, ground;
    for (int i = 0; i < entry->items; ++i) {
        shown.push_back(loadPicture(DecorationCatalogue::pictureFile(kBackgrounds, i)));
        engine::RefPtr<engine::Image> g(new engine::Image());
        g->release();
        ASSERT_TRUE(g->initWithImageFile((bare / "bare/decorate/background" /
                                          ("background" + std::to_string(i) + ".png")).string()));
        ground.push_back(g);
        ASSERT_TRUE(shown.back()) << i;
        ASSERT_EQ(shown.back()->getWidth(), g->getWidth());
        ASSERT_EQ(shown.back()->getHeight(), g->getHeight());
    }
    std::filesystem::remove_all(bare);
    atEveryScreenShape([&](GameHost&, const engine::Size& screen, const std::vector<Disc>& buttons) {
        // A thing's outline or body is this much brighter or darker than the ground; JPEG's
        // noise on the ground stays well below.
        constexpr int kBrighter = 18;
        for (int i = 0; i < entry->items; ++i) {
            const engine::Image& a = *shown[i];
            const engine::Image& b = *ground[i];
            for (const Disc& d : buttons) {
                int different = 0;
                for (float y = d.centre.y - d.radius; y <= d.centre.y + d.radius; y += 1)
                    for (float x = d.centre.x - d.radius; x <= d.centre.x + d.radius; x += 1) {
                        if (engine::Vec2(x, y).distance(d.centre) >= d.radius) continue;
                        const int px = int(x - screen.width / 2 + a.getWidth() / 2.f);
                        const int py = int(a.getHeight() / 2.f + screen.height / 2 - y);
                        if (px < 0 || py < 0 || px >= a.getWidth() || py >= a.getHeight()) continue;
                        const engine::Color4B p = a.getPixel(px, py), q = b.getPixel(px, py);
                        // Brightness only: JPEG keeps it sharp, while it blurs colour over
                        // neighbouring pixels (a red check's edge would count).
                        const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
                        different += std::abs(30 * dr + 59 * dg + 11 * db) > 100 * kBrighter;
                    }
                EXPECT_EQ(different, 0) << DecorationCatalogue::pictureFile(kBackgrounds, i) << " shows a thing under the "
                                        << d.name << " button";
            }
        }
    });
}

// The middle of a picture's drawing (its pixels more than half opaque), as a fraction of its width.
double middleOfDrawing(const engine::Image& img) {
    int left = img.getWidth(), right = -1;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixel(x, y).a > 128) left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0.5 : (left + right + 1) / 2.0 / img.getWidth();
}

// Every frame of the flames, at each density the game loads: the fire lies wholly inside its
// picture (its outer columns and rows clear, no straight cut), and every see-through pixel is a
// bright warm colour, red to yellow, so what lies behind it looks brighter through it (a brown,
// grey or dark red one would darken the hot dog and the sky).
TEST(FireFrames, LieInsideTheirPictureAndGlow) {
    for (const char* density : {"", "2x/"})
        for (int f = 0; f < 10; ++f) {
            const std::string path = std::string(density) + "other/fire/fire_" + std::to_string(f) + ".png";
            SCOPED_TRACE(path);
            const engine::RefPtr<engine::Image> img = loadPicture(path);
            ASSERT_TRUE(img);
            const int w = img->getWidth(), h = img->getHeight();
            const int margin = 4 * (density[0] ? 2 : 1);
            int atEdge = 0, dull = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const engine::Color4B c = img->getPixel(x, y);
                    if (c.a == 0) continue;
                    atEdge += x < margin || y < margin || x >= w - margin || y >= h - margin;
                    // Below 16 the colour of a premultiplied pixel is too coarse to judge.
                    if (c.a < 16 || c.a == 255) continue;
                    const bool warm = c.r >= 220 && c.r >= c.g && c.g + 8 >= c.b && c.r - c.b >= 60;
                    if (!warm && dull++ < 3)
                        ADD_FAILURE() << "see-through pixel " << x << "," << y << " is " << int(c.r) << "," << int(c.g)
                                      << "," << int(c.b) << " at alpha " << int(c.a);
                }
            EXPECT_EQ(atEdge, 0) << "pixels of the fire in the picture's outer " << margin << " columns and rows";
            EXPECT_EQ(dull, 0);
        }
}

// The flames burn on their logs: at every screen shape the middle of the flames' drawing and the
// middle of the campfire's (its log pile in its ring of stones) are on one x, within 4 points.
TEST(FireFrames, StandOnTheLogRingAtEveryScreenShape) {
    const engine::RefPtr<engine::Image> logs = loadPicture("other/campfire.png");
    const engine::RefPtr<engine::Image> flames = loadPicture("other/fire/fire_0.png");
    ASSERT_TRUE(logs && flames);
    const double logsMiddle = middleOfDrawing(*logs), flamesMiddle = middleOfDrawing(*flames);
    for (auto [w, h] : kScreenShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameHost::Options options;
        options.width = w;
        options.height = h;
        GameHost host(options);
        ASSERT_TRUE(host.started());
        BakeHotDog* grill = flow::openGrill(host, 0);
        ASSERT_NE(grill, nullptr);
        const engine::Sprite* campfire = nullptr;
        for (const engine::Sprite* s : host.all<engine::Sprite>())
            if (s->getFilePath() == "other/campfire.png") campfire = s;
        ASSERT_NE(campfire, nullptr);
        const engine::Rect a = campfire->getBoundingBox(), b = grill->getFireSprite()->getBoundingBox();
        const double logsX = a.getMinX() + logsMiddle * a.size.width;
        const double flamesX = b.getMinX() + flamesMiddle * b.size.width;
        EXPECT_NEAR(flamesX, logsX, 4.0);
    }
}

}  // namespace
