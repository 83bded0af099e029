// Pictures packed into shared atlas pages: they must draw the pixels their own textures draw,
// wherever and however they are placed, keep them as the page grows, and let their page go
// when nothing shows them.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "SceneRenderFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

namespace {

using testing_render::SceneRenderTest;

class TextureAtlasTest : public SceneRenderTest {
protected:
    void TearDown() override {
        engine::TextureAtlas::setPackingEnabled(true);
        engine::TextureCache::destroyInstance();
        SceneRenderTest::TearDown();
    }

    /// A w × h picture with a transparent margin of margin texels (none: drawn to its edges),
    /// its inside a pattern of colours and alphas that shows any texel out of place.
    std::string writePattern(const std::string& name, int w, int h, int margin) {
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= margin && y >= margin && x < w - margin && y < h - margin;
                const auto a = static_cast<uint8_t>(inside ? ((x + y) % 3 == 0 ? 128 : 255) : 0);
                px.insert(px.end(), {static_cast<uint8_t>(x * 37 % 256), static_cast<uint8_t>(y * 53 % 256),
                                     static_cast<uint8_t>((x * y) % 256), a});
            }
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(px.data(), w, h));
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    /// The screen after drawing sprite over an opaque background.
    std::vector<uint8_t> drawnOverBackground(engine::Sprite* sprite) {
        engine::Node* root = engine::Node::create();
        root->addChild(engine::LayerColor::create(engine::Color4B(40, 90, 160, 255), kWidth, kHeight));
        root->addChild(sprite);
        drawFrame(root);
        sprite->removeFromParent();
        return graphics->getContext()->readScreen();
    }

    /// The largest difference of any channel between two screens, and how many pixels differ.
    static std::pair<int, int> difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = 0, pixels = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            int here = 0;
            for (std::size_t c = i; c < i + 4; ++c) here = std::max(here, std::abs(a[c] - b[c]));
            most = std::max(most, here);
            pixels += here > 0;
        }
        return {most, pixels};
    }

    engine::TextureAtlas* atlas() { return engine::TextureCache::getInstance()->atlas("pieces"); }
};

struct Placement {
    const char* what;
    float x, y, scale, rotation;
    bool flipped;
    int mostLevels;  // the filter may round a sample a level differently for other coordinates
};

TEST_F(TextureAtlasTest, PackedPicturesDrawThePixelsOfTheirOwnTexturesWhereverTheyArePlaced) {
    const std::vector<std::string> pictures = {writePattern("margin.png", 23, 15, 4), writePattern("edges.png", 9, 13, 0),
                                               writePattern("wide.png", 31, 7, 1)};
    const Placement placements[] = {
        {"on whole pixels", 40, 30, 1.f, 0.f, false, 0},
        {"between pixels", 40.37f, 29.61f, 1.f, 0.f, false, 2},
        {"enlarged", 47.2f, 31.5f, 1.7f, 0.f, false, 2},
        {"turned", 48.f, 32.f, 1.3f, 33.f, false, 2},
        {"mirrored and shrunk", 45.5f, 30.25f, 0.6f, 0.f, true, 2},
    };
    for (const std::string& path : pictures) {
        engine::Sprite* packed = engine::Sprite::createInAtlas("pieces", path);
        engine::Sprite* own = engine::Sprite::create(path);
        ASSERT_TRUE(packed && own) << path;
        EXPECT_EQ(packed->getContentSize(), own->getContentSize()) << path;
        EXPECT_EQ(packed->getFilePath(), path);
        EXPECT_EQ(packed->getPictureFile(), own->getPictureFile());
        for (const Placement& p : placements) {
            for (engine::Sprite* s : {packed, own}) {
                s->setPosition(p.x, p.y);
                s->setScale(p.scale);
                s->setRotation(p.rotation);
                s->setFlippedX(p.flipped);
            }
            const std::vector<uint8_t> fromPage = drawnOverBackground(packed);
            const std::vector<uint8_t> fromOwn = drawnOverBackground(own);
            const auto [most, pixels] = difference(fromPage, fromOwn);
            EXPECT_LE(most, p.mostLevels) << path << " " << p.what << ": " << pixels << " pixels differ";
        }
    }
    // All three on one page: they draw in one call.
    ASSERT_EQ(atlas()->pageCount(), 1u);
    engine::Node* root = engine::Node::create();
    for (const std::string& path : pictures) root->addChild(engine::Sprite::createInAtlas("pieces", path));
    drawFrame(root);
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 1);
}

TEST_F(TextureAtlasTest, APageGrowsKeepingItsPicturesAndGoesWhenNothingShowsThem) {
    const std::size_t bytesBefore = engine::Texture2D::liveBytes();
    const std::string first = writePattern("first.png", 40, 30, 2);
    engine::Sprite* sprite = engine::Sprite::createInAtlas("pieces", first);
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    sprite->setPosition(40.3f, 30.7f);
    const std::vector<uint8_t> before = drawnOverBackground(sprite);
    const int heightBefore = sprite->getTexture()->getPixelsHigh();

    // Enough pictures to fill the first page's height several times over.
    std::vector<engine::RefPtr<engine::Sprite>> others;
    for (int i = 0; i < 40; ++i) {
        engine::Sprite* s = engine::Sprite::createInAtlas("pieces", writePattern("p" + std::to_string(i) + ".png", 500, 97, 1));
        ASSERT_NE(s, nullptr);
        others.emplace_back(s);
    }
    EXPECT_EQ(atlas()->pageCount(), 1u);
    EXPECT_GT(sprite->getTexture()->getPixelsHigh(), heightBefore);
    EXPECT_EQ(difference(drawnOverBackground(sprite), before).first, 0) << "the page lost a picture as it grew";
    // The last picture lies far down the grown page; on whole pixels it still draws its texels.
    engine::Sprite* last = others.back().get();
    engine::Sprite* own = engine::Sprite::create(last->getFilePath());
    ASSERT_NE(own, nullptr);
    for (engine::Sprite* s : {last, own}) s->setPosition(48, 32);
    EXPECT_EQ(difference(drawnOverBackground(last), drawnOverBackground(own)).first, 0);

    // A picture still shown stays; once nothing shows any, the page goes with its memory.
    atlas()->letGo(first);
    EXPECT_TRUE(atlas()->holds(first));
    sprite->release();
    others.clear();
    pool.clear();
    atlas()->letGo(first);
    EXPECT_FALSE(atlas()->holds(first));
    EXPECT_EQ(atlas()->pageCount(), 1u);  // the others are not let go yet
    engine::TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(atlas()->pageCount(), 0u);
    EXPECT_EQ(atlas()->pictureCount(), 0u);
    EXPECT_EQ(engine::Texture2D::liveBytes(), bytesBefore);
}

TEST_F(TextureAtlasTest, PicturesNoPageTakesAndPackingOffGetTexturesOfTheirOwn) {
    const std::string small = writePattern("small.png", 12, 12, 1);
    // Wider than any page may be: a texture of its own, as without an atlas.
    const std::string tooWide = writePattern("wide.png", engine::TextureAtlas::kMaxPageSide + 10, 2, 0);
    engine::SpriteFrame* wide = atlas()->frameFor(tooWide);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getTexture(), engine::TextureCache::getInstance()->addImage(tooWide));
    EXPECT_EQ(atlas()->pageCount(), 0u);

    engine::TextureAtlas::setPackingEnabled(false);
    engine::SpriteFrame* own = atlas()->frameFor(small);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getTexture(), engine::TextureCache::getInstance()->addImage(small));
    EXPECT_EQ(atlas()->pageCount(), 0u);

    std::vector<std::string> lines;
    engine::setLogObserver([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(engine::Sprite::createInAtlas("pieces", folder + "/missing.png"), nullptr);
    EXPECT_FALSE(lines.empty());
}

TEST(AtlasPage, APageFullAtItsLargestSizeTakesNoMore) {
    // 30 × 30 pictures take 32 × 32 with their edge: four fill a page of 64 × 64.
    std::vector<uint8_t> px(30 * 30 * 4, 255);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(px.data(), 30, 30));
    engine::EglContext context;
    ASSERT_TRUE(context.init(8, 8));
    engine::AtlasPage page(1.f, 64);
    const engine::AtlasPage::Place whole{0, 0, 30, 30};
    std::vector<engine::AtlasPage::Place> places(4);
    for (engine::AtlasPage::Place& where : places) ASSERT_TRUE(page.place(image, whole, where));
    engine::AtlasPage::Place where;
    EXPECT_FALSE(page.place(image, whole, where));
    EXPECT_EQ(page.getWidth(), 64);
    EXPECT_EQ(page.getHeight(), 64);
    // No two overlap, edges included.
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_TRUE(std::abs(places[i].x - places[j].x) >= 32 || std::abs(places[i].y - places[j].y) >= 32);
}

}  // namespace
