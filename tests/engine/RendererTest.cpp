// The renderer on its own: batching of quads into draw calls, blend functions passed through
// exactly, custom programs with uniforms of every kind, and program errors.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "Classes/scribble/BrushFragment.h"

using namespace engine;
using testing_render::RenderTest;
using testing_render::rectQuad;
using testing_render::solidTexture;

// Draw calls are counted by runs of equal state: five blended reds, one blended blue, one
// unblended blue and one unblended red make 8 quads in 4 calls. The last red cannot join the first
// run because its blend differs.
TEST_F(RenderTest, ConsecutiveQuadsSharingTextureProgramAndBlendAreOneDrawCall) {
    Texture2D* red = solidTexture({255, 0, 0, 255});
    Texture2D* blue = solidTexture({0, 0, 255, 255});
    renderer->beginFrame();
    for (int i = 0; i < 5; ++i) renderer->addQuad(rectQuad(i * 4.f, 0, i * 4.f + 4, 4), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->addQuad(rectQuad(30, 0, 34, 4), blue, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);   // new texture
    renderer->addQuad(rectQuad(34, 0, 38, 4), blue, nullptr, BlendFunc::DISABLE);               // new blend
    renderer->addQuad(rectQuad(38, 0, 42, 4), red, nullptr, BlendFunc::DISABLE);                // new texture
    renderer->endFrame();
    EXPECT_EQ(renderer->getFrameStats().quads, 8);
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 4);
    // x = 10 lies in the third red quad (8..12) and x = 31 in the first blue one (30..34).
    EXPECT_COLOR_NEAR(screenAt(10, 2), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(31, 2), Color4B(0, 0, 255, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(20, 20), Color4B(0, 0, 0, 255), 0) << "the frame starts cleared to black";

    // A custom step between two otherwise batchable quads splits them, and runs in order.
    renderer->beginFrame();
    renderer->addQuad(rectQuad(0, 0, 4, 4), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    // -1 tells a step that never ran from one that ran before any quad.
    int ranAfterQuads = -1;
    // The step runs while the frame is being drawn, not when it is added. A count of 1 means the
    // first quad was already handled and the second was not.
    renderer->addCustomCommand([&] { ranAfterQuads = renderer->getCurrentStats().quads; });
    renderer->addQuad(rectQuad(4, 0, 8, 4), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->endFrame();
    EXPECT_EQ(ranAfterQuads, 1);
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 2);
}

TEST_F(RenderTest, ProjectionPutsTheDesignOriginAtTheBottomLeft) {
    renderer->setScreenVisibleRect(Rect(0, 0, kWidth, kHeight));
    renderer->beginFrame();
    // With no texture and no program given, the quad shows its vertex colour.
    renderer->addQuad(rectQuad(0, 0, 8, 8, {0, 255, 0, 255}), nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->endFrame();
    EXPECT_COLOR_NEAR(screenAt(1, 1), Color4B(0, 255, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(1, kHeight - 2), Color4B(0, 0, 0, 255), 0);
    // A visible rectangle that starts at (32, 0) shows design x = 32 at the left edge.
    renderer->setScreenVisibleRect(Rect(32, 0, kWidth, kHeight));
    renderer->beginFrame();
    // Design x 32..40 less the rectangle's start of 32 gives screen x 0..8, where the pixel is
    // read.
    renderer->addQuad(rectQuad(32, 0, 40, 8, {0, 255, 0, 255}), nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->endFrame();
    EXPECT_COLOR_NEAR(screenAt(1, 1), Color4B(0, 255, 0, 255), 0);
}

TEST_F(RenderTest, BlendOneZeroReplacesAlphaAndZeroOneMinusSrcAlphaErases) {
    // A render target with alpha, filled with opaque green.
    auto* target = new Texture2D();
    ASSERT_TRUE(target->initEmpty(16, 16));
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->getName(), 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // These calls go straight to GL and act on the framebuffer bound above, without passing
    // through the renderer's queue.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // Straight (200, 100, 0, 128) uploads premultiplied as (100, 50, 0, 128).
    Texture2D* half = solidTexture({200, 100, 0, 128});
    // The target switch is queued like the quads so that it takes effect between the right steps.
    // Called directly, it would run before the quads are drawn.
    renderer->addCustomCommand([&] { renderer->pushTarget(fbo, 16, 16); });
    // The left half of the target gets one blend and the right half the other, so a single
    // read-back checks both.
    renderer->addQuad(rectQuad(0, 0, 8, 16), half, nullptr, BlendFunc{GL_ONE, GL_ZERO});
    renderer->addQuad(rectQuad(8, 0, 16, 16), half, nullptr, BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    renderer->addCustomCommand([&] { renderer->popTarget(); });
    renderer->executeNow();

    // Bound again because popTarget has switched away from it, and glReadPixels reads the
    // framebuffer that is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    uint8_t px[16 * 16 * 4];
    glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // glReadPixels delivers rows from the bottom up, so y needs no flipping here. Pixel (2, 5)
    // starts at byte (5 × 16 + 2) × 4 = 328.
    auto at = [&](int x, int y) { const uint8_t* p = &px[(y * 16 + x) * 4]; return Color4B(p[0], p[1], p[2], p[3]); };
    EXPECT_COLOR_NEAR(at(2, 5), Color4B(100, 50, 0, 128), 1) << "one/zero writes colour and alpha as they come";
    // Green and alpha both go from 255 to 255 - 128 = 127. The source colour has factor zero, so
    // its 100 and 50 add nothing.
    EXPECT_COLOR_NEAR(at(12, 5), Color4B(0, 127, 0, 127), 1) << "zero/one-minus-src-alpha scales by 1 - 128/255";
    glDeleteFramebuffers(1, &fbo);
    target->release();
}

TEST_F(RenderTest, CustomProgramReadsFloatIntVec2AndSamplerUniforms) {
    GLProgram* program = GLProgram::createWithSources(GLProgram::kSpriteVertexSource, kBrushFragmentSource);
    ASSERT_NE(program, nullptr);
    // Brush 4×4: left half opaque, right half fully transparent (never drawn).
    std::vector<uint8_t> brush;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) brush.insert(brush.end(), {255, 255, 255, static_cast<uint8_t>(x < 2 ? 255 : 0)});
    auto* brushTex = new Texture2D();
    ASSERT_TRUE(brushTex->initWithData(brush.data(), 4, 4));
    // Each brush texel covers 4 × 4 screen pixels; nearest sampling keeps a hard edge between the
    // opaque half (x 0..8) and the transparent one.
    brushTex->setAliasTexParameters();
    // Target 8×8 (rows top-down): top four rows red, bottom four rows blue.
    std::vector<uint8_t> target;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            target.insert(target.end(), {static_cast<uint8_t>(y < 4 ? 255 : 0), 0, static_cast<uint8_t>(y < 4 ? 0 : 255), 255});
    auto* targetTex = new Texture2D();
    ASSERT_TRUE(targetTex->initWithData(target.data(), 8, 8));
    targetTex->setAliasTexParameters();

    GLProgramState* state = GLProgramState::create(program);
    testing_render::setBrushUniforms(state, brushTex, Vec2(4, 4), targetTex, Vec2(8, 8));

    // Two stamps of the 4×4 brush scaled to 16×16 screen pixels: the first samples the red
    // top of the target (offset 0,0), the second the blue bottom (offset 0,4).
    renderer->beginFrame();
    // Both quads share this state, which is changed between the two calls. Each quad therefore has
    // to be drawn with the values set when it was added, or both would show the same colour.
    state->setUniformVec2("v_texCoord_target", Vec2(0, 0));
    renderer->addQuad(rectQuad(0, 0, 16, 16), brushTex, state, BlendFunc::DISABLE);
    state->setUniformVec2("v_texCoord_target", Vec2(0, 4));
    renderer->addQuad(rectQuad(20, 0, 36, 16), brushTex, state, BlendFunc::DISABLE);
    renderer->endFrame();
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 2) << "different uniform values cannot share a draw call";
    EXPECT_COLOR_NEAR(screenAt(2, 8), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(22, 8), Color4B(0, 0, 255, 255), 0);
    // x = 12 falls on brush column 3. Blending is off, so a transparent fragment that was not
    // discarded would have overwritten the cleared alpha of 255.
    EXPECT_COLOR_NEAR(screenAt(12, 8), Color4B(0, 0, 0, 255), 0) << "transparent brush texels are discarded";

    // The int uniform switches to the fading branch; the float threshold discards everything.
    renderer->beginFrame();
    state->setUniformVec2("v_texCoord_target", Vec2(0, 0));
    // At a threshold of 1 even the brush's fully opaque texels are dropped, so the first quad
    // leaves the screen black.
    state->setUniformFloat("f_alpha_value_brush", 1.f);
    renderer->addQuad(rectQuad(0, 0, 16, 16), brushTex, state, BlendFunc::DISABLE);
    // Values stay in the state from quad to quad, so the threshold has to go back to 0 or the
    // second quad would vanish as well.
    state->setUniformFloat("f_alpha_value_brush", 0.f);
    state->setUniformInt("v_solid_brush", 0);
    renderer->addQuad(rectQuad(20, 0, 36, 16), brushTex, state, BlendFunc::DISABLE);
    renderer->endFrame();
    EXPECT_COLOR_NEAR(screenAt(2, 8), Color4B(0, 0, 0, 255), 0);
    // The pixel's centre is 1.5 pixels in from the quad's left and top edges. The cleared screen
    // has alpha 255, so a low alpha here also proves that the quad was drawn.
    Color4B faded = screenAt(21, 14);  // near v = (0, 0): alpha × distance / 2, close to 0
    EXPECT_LT(faded.a, 40);
    // Made with new and not autoreleased, so they are released by hand, and only once the frames
    // that use them are drawn.
    brushTex->release();
    targetTex->release();
}

TEST_F(RenderTest, ProgramErrorsAreLoggedWithTheInfoLog) {
    std::vector<std::string> lines;
    setLogObserver([&](const std::string& l) { lines.push_back(l); });
    // The vertex source is the one the other tests build with; only the undeclared name in the
    // fragment source makes this fail.
    EXPECT_EQ(GLProgram::createWithSources(GLProgram::kSpriteVertexSource, "void main() { gl_FragColor = nope; }"), nullptr);
    // Taken off before the checks, since the observer refers to a local vector.
    setLogObserver({});
    // ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("fragment"), std::string::npos);
    EXPECT_NE(lines.back().find("nope"), std::string::npos) << "the info log names the bad identifier: " << lines.back();
}
