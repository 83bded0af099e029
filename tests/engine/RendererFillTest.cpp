// The renderer does only the fill that shows: what an opaque full-screen picture covers is not
// drawn, opaque pictures are drawn unblended, and quads that overlap nothing in between join
// their texture's draw call; in every case the pixels are those of drawing everything in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using testing_render::RenderTest;
using testing_render::rectQuad;
using testing_render::solidTexture;

namespace {

// An offscreen target of 16 × 16 pixels with its framebuffer.
struct Target {
    Texture2D* texture = new Texture2D();
    GLuint fbo = 0;
    Target() {
        texture->initEmpty(16, 16);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &fbo);
        texture->release();
    }
};

}  // namespace

TEST_F(RenderTest, TexturesKnowWhetherEveryAlphaIsOpaque) {
    EXPECT_TRUE(solidTexture({10, 20, 30, 255})->isOpaque());
    EXPECT_FALSE(solidTexture({10, 20, 30, 254})->isOpaque());
    const uint8_t oneClearTexel[] = {1, 2, 3, 255, 1, 2, 3, 255, 1, 2, 3, 0, 1, 2, 3, 255};
    auto* mixed = new Texture2D();
    ASSERT_TRUE(mixed->initWithData(oneClearTexel, 2, 2));
    EXPECT_FALSE(mixed->isOpaque());
    ASSERT_TRUE(mixed->initEmpty(4, 4));
    EXPECT_FALSE(mixed->isOpaque()) << "a render target is never taken for opaque";
    mixed->release();
}

// A JPEG is taken for opaque without a scan of its alpha; once its pixels were handed out for
// change it is looked at again, and what was made see-through is premultiplied.
TEST_F(RenderTest, ADecodedJpegIsOpaqueUntilItsPixelsAreChanged) {
    char folder[] = "/tmp/hotdog-jpeg-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/picture.jpg";
    std::vector<uint8_t> px;
    for (int i = 0; i < 16 * 16; ++i) px.insert(px.end(), {200, 100, 50, 255});
    Image source;
    ASSERT_TRUE(source.initWithRawData(px.data(), 16, 16));
    ASSERT_TRUE(source.saveToFile(path));
    for (bool changeAlpha : {false, true}) {
        SCOPED_TRACE(changeAlpha ? "alpha changed" : "as decoded");
        Image image;
        ASSERT_TRUE(image.initWithImageFile(path));
        EXPECT_TRUE(image.isKnownOpaque());
        if (changeAlpha) image.getMutableData()[3] = 0;
        EXPECT_EQ(image.isKnownOpaque(), !changeAlpha);
        auto* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithImageInPlace(&image));
        EXPECT_EQ(texture->isOpaque(), !changeAlpha);
        if (changeAlpha) {
            EXPECT_EQ(image.getPixel(0, 0), (Color4B{0, 0, 0, 0}));
        }
        texture->release();
    }
    Image raw;
    ASSERT_TRUE(raw.initWithRawData(px.data(), 16, 16));
    EXPECT_FALSE(raw.isKnownOpaque()) << "only the JPEG decoder knows without looking";
    std::remove(path.c_str());
    rmdir(folder);
}

// A green quad on the left half, then a red "cover" over the whole screen: when the cover really
// hides everything only its own draw call runs; in every other case the green must still show
// where the cover lets it (through, beside it, or because the cover went elsewhere).
TEST_F(RenderTest, OnlyAnOpaqueQuadOverTheWholeScreenHidesWhatCameBefore) {
    struct Case {
        const char* name;
        Color4B texel;           // the cover's picture
        uint8_t opacity;         // the cover's vertex alpha
        float right;             // the cover's right edge (the screen is kWidth wide)
        std::function<void(Renderer*, Target&)> before, after;  // around the cover
        bool hidden;             // the green is gone and one draw call was made
        Color4B greenSpot;       // the pixel at (4, 4) then
    };
    auto nothing = [](Renderer*, Target&) {};
    const std::vector<Case> cases = {
        {"opaque over all", {255, 0, 0, 255}, 255, kWidth, nothing, nothing, true, {255, 0, 0, 255}},
        {"translucent picture", {255, 0, 0, 128}, 255, kWidth, nothing, nothing, false, {128, 127, 0, 255}},
        {"opaque picture at half opacity", {255, 0, 0, 255}, 128, kWidth, nothing, nothing, false, {128, 127, 0, 255}},
        {"one pixel short", {255, 0, 0, 255}, 255, kWidth - 1, nothing, nothing, false, {255, 0, 0, 255}},
        {"inside a clip", {255, 0, 0, 255}, 255, kWidth,
         [](Renderer* r, Target&) { r->pushClipRect(Rect(32, 0, 32, kHeight)); },
         [](Renderer* r, Target&) { r->popClipRect(); }, false, {0, 255, 0, 255}},
        {"into a render target", {255, 0, 0, 255}, 255, kWidth,
         [](Renderer* r, Target& t) { r->addCustomCommand([r, &t] { r->pushTarget(t.fbo, 16, 16); }, Renderer::StepTarget::Push); },
         [](Renderer* r, Target&) { r->addCustomCommand([r] { r->popTarget(); }, Renderer::StepTarget::Pop); }, false,
         {0, 255, 0, 255}},
        {"after a step that says nothing of its target", {255, 0, 0, 255}, 255, kWidth,
         [](Renderer* r, Target& t) { r->addCustomCommand([r, &t] { r->pushTarget(t.fbo, 16, 16); }); },
         [](Renderer* r, Target&) { r->addCustomCommand([r] { r->popTarget(); }); }, false, {0, 255, 0, 255}},
    };
    Texture2D* green = solidTexture({0, 255, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target target;
        Texture2D* cover = solidTexture(c.texel);
        renderer->beginFrame();
        renderer->addQuad(rectQuad(0, 0, 32, kHeight), green, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
        c.before(renderer.get(), target);
        renderer->addQuad(rectQuad(0, 0, c.right, kHeight, Color4B(c.opacity, c.opacity, c.opacity, c.opacity)), cover,
                          nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
        c.after(renderer.get(), target);
        renderer->endFrame();
        EXPECT_COLOR_NEAR(screenAt(4, 4), c.greenSpot, 1);
        EXPECT_EQ(renderer->getFrameStats().drawCalls, c.hidden ? 1 : 2);
        if (c.right < kWidth) {
            EXPECT_COLOR_NEAR(screenAt(kWidth - 1, 4), Color4B(0, 0, 0, 255), 0) << "cleared as always";
        }
    }
}

// Quads of two pictures in turn: the ones that overlap nothing drawn between them join their
// picture's draw call; one that overlaps a picture drawn between stays above it.
TEST_F(RenderTest, QuadsJoinTheirTexturesDrawCallOnlyPastQuadsTheyDoNotOverlap) {
    Texture2D* red = solidTexture({255, 0, 0, 255});
    Texture2D* blue = solidTexture({0, 0, 255, 128});
    renderer->beginFrame();
    for (int i = 0; i < 4; ++i) {
        renderer->addQuad(rectQuad(i * 16.f, 0, i * 16.f + 6, 6), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
        renderer->addQuad(rectQuad(i * 16.f + 8, 0, i * 16.f + 14, 6), blue, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    }
    renderer->endFrame();
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 2) << "a row of red and blue icons: one call each";
    EXPECT_COLOR_NEAR(screenAt(2, 2), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(58, 2), Color4B(0, 0, 128, 255), 1);

    // red, blue over it, red again over both: order is what shows.
    renderer->beginFrame();
    renderer->addQuad(rectQuad(0, 0, 20, 20), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->addQuad(rectQuad(10, 0, 30, 20), blue, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->addQuad(rectQuad(25, 0, 40, 20), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->endFrame();
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 3);
    EXPECT_COLOR_NEAR(screenAt(15, 5), Color4B(127, 0, 128, 255), 1) << "blue over red";
    EXPECT_COLOR_NEAR(screenAt(27, 5), Color4B(255, 0, 0, 255), 0) << "the last red over blue";
}

// Letterboxed, the clear draws the black bars beside the design area: an opaque picture over
// the whole area covers no bar, so the clear still runs.
TEST_F(RenderTest, AnOpaquePictureOverALetterboxedAreaKeepsTheBarsCleared) {
    Texture2D* green = solidTexture({0, 255, 0, 255});
    renderer->beginFrame();
    renderer->addQuad(rectQuad(0, 0, kWidth, kHeight), green, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->endFrame();
    EXPECT_COLOR_NEAR(screenAt(2, 2), Color4B(0, 255, 0, 255), 0);

    renderer->setScreenArea(Rect(8, 0, kWidth - 16, kHeight));
    Texture2D* red = solidTexture({255, 0, 0, 255});
    renderer->beginFrame();
    renderer->addQuad(rectQuad(0, 0, kWidth, kHeight), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->endFrame();
    EXPECT_COLOR_NEAR(screenAt(2, 2), Color4B(0, 0, 0, 255), 0) << "the bar is cleared";
    EXPECT_COLOR_NEAR(screenAt(kWidth / 2, 2), Color4B(255, 0, 0, 255), 0);
}

// A picture whose texels land one to one on pixel centres is drawn with nearest sampling (the
// same pixels); one placed half a pixel off or scaled keeps its smooth look; and the texture's
// own filtering is back once the frame is drawn.
TEST_F(RenderTest, OnlyPicturesDrawnTexelForPixelAreSampledNearest) {
    const uint8_t stripes[] = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};  // red blue red blue
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(stripes, 4, 1));
    texture->autorelease();
    struct Case {
        const char* what;
        float x0, x1;
        bool blendsAtPixel9;
    };
    const Case cases[] = {
        {"texel for pixel", 8.f, 12.f, false},
        {"half a pixel off", 8.5f, 12.5f, true},
        {"scaled twice", 8.f, 16.f, true},
    };
    for (const Case& c : cases) {
        std::vector<Color4B> row[2];
        for (bool savings : {false, true}) {
            renderer->setFillSavings(savings);
            renderer->beginFrame();
            renderer->addQuad(rectQuad(c.x0, 8, c.x1, 9), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
            renderer->endFrame();
            for (int x = 8; x < 16; ++x) row[savings].push_back(screenAt(x, 8));
        }
        for (std::size_t i = 0; i < row[0].size(); ++i)
            EXPECT_COLOR_NEAR(row[1][i], row[0][i], 1) << c.what << ", pixel " << 8 + i;
        const Color4B at9 = row[1][1];
        EXPECT_EQ(at9.r > 40 && at9.b > 40, c.blendsAtPixel9) << c.what << ": " << testing_render::str(at9);
        GLint filter = 0;
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR) << c.what << ": the texture's own filtering after the frame";
    }
    renderer->setFillSavings(true);
}
