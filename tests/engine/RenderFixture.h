// Shared set-up of the drawing tests: a surfaceless GL context with a screen framebuffer, a
// renderer on it, and pixel read-back helpers. Each test runs in its own process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace testing_render {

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
        pool.clear();
        renderer.reset();
        engine::TextureCache::destroyInstance();
        engine::GLProgramCache::destroyInstance();
        ctx.reset();
    }
    /// The screen pixel at (x, y) in design points from the bottom left.
    engine::Color4B screenAt(int x, int y) {
        auto rows = ctx->readScreen();
        const uint8_t* p = &rows[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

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
