// Shared set-up of the drawing tests: a surfaceless GL context with a screen framebuffer, a
// renderer on it, and the helpers every drawing test uses (quads, one-colour textures, screen
// pixels, colour comparisons). Each test runs in its own process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/platform/egl/EglContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace testing_render {

/// The pixel at (x, y), counted from the bottom left, of rows read back top row first.
inline engine::Color4B pixelAt(const std::vector<uint8_t>& rows, int width, int height, int x, int y) {
    const uint8_t* p = &rows[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

/// A w × h texture of one straight-alpha colour (autoreleased).
inline engine::Texture2D* solidTexture(engine::Color4B c, int w = 2, int h = 2) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    auto* t = new engine::Texture2D();
    EXPECT_TRUE(t->initWithData(px.data(), w, h));
    t->autorelease();
    return t;
}

/// Sets up the brush program's uniforms in state as the brush package does: brush and target
/// pictures with their sizes in texels, no alpha tests, the target's top left under the brush,
/// solid paint.
inline void setBrushUniforms(engine::GLProgramState* state, engine::Texture2D* brush, const engine::Vec2& brushSize,
                             engine::Texture2D* target, const engine::Vec2& targetSize) {
    state->setUniformTexture("s_texture_brush", brush);
    state->setUniformVec2("v_texSize_brush", brushSize);
    state->setUniformFloat("f_alpha_value_brush", 0.f);
    state->setUniformTexture("s_texture_target", target);
    state->setUniformVec2("v_texSize_target", targetSize);
    state->setUniformFloat("f_alpha_value_target", 0.f);
    state->setUniformVec2("v_texCoord_target", engine::Vec2(0, 0));
    state->setUniformInt("v_solid_brush", 1);
}

/// An axis-aligned quad over [x0, x1] × [y0, y1] with texture coordinates (0,0) at the top left.
inline engine::Quad rectQuad(float x0, float y0, float x1, float y1, engine::Color4B c = engine::Color4B::WHITE) {
    engine::Quad q;
    q.bl = {x0, y0, c, 0.f, 1.f};
    q.br = {x1, y0, c, 1.f, 1.f};
    q.tl = {x0, y1, c, 0.f, 0.f};
    q.tr = {x1, y1, c, 1.f, 0.f};
    return q;
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        ctx = std::make_unique<engine::EglContext>();
        ASSERT_TRUE(ctx->init(kWidth, kHeight)) << "no surfaceless EGL context";
        renderer = std::make_unique<engine::Renderer>();
        ASSERT_TRUE(renderer->init());
        renderer->setScreen(ctx->getScreenFramebuffer(), kWidth, kHeight);
    }
    void TearDown() override {
        // Game code checks for pending GL errors after its own calls; we must leave none.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        pool.clear();
        renderer.reset();
        engine::TextureCache::destroyInstance();
        engine::GLProgramCache::destroyInstance();
        ctx.reset();
    }
    /// The screen pixel at (x, y) in design points from the bottom left.
    engine::Color4B screenAt(int x, int y) { return pixelAt(ctx->readScreen(), kWidth, kHeight, x, y); }

    engine::AutoreleasePool pool;
    std::unique_ptr<engine::EglContext> ctx;
    std::unique_ptr<engine::Renderer> renderer;
};

/// Prints colours readably in failures.
inline std::string str(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

/// True when every channel differs by at most tolerance.
inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 2) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

}  // namespace testing_render

#define EXPECT_COLOR_NEAR(actual, expected, tol)                                                  \
    EXPECT_TRUE(::testing_render::near((actual), (expected), (tol)))                              \
        << "got " << ::testing_render::str(actual) << " want " << ::testing_render::str(expected)
