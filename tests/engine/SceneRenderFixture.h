// Set-up of the tests that draw nodes: the headless graphics context installed in the director
// exactly as the program does it, a temporary writable folder, and helpers to draw a node tree
// as one frame and to read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPaths.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/RenderFixture.h"

namespace testing_render {

class SceneRenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    void SetUp() override {
        char tmpl[] = "/tmp/hotdog-render-XXXXXX";
        folder = mkdtemp(tmpl);
        engine::RenderPaths::setWritablePath(folder);
        graphics = std::make_unique<engine::EglGraphicsContext>();
        ASSERT_TRUE(graphics->create(engine::Size(kWidth, kHeight)));
        renderer = engine::RenderModule::getRenderer();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(engine::Director::getInstance()->getRenderer(), renderer);
        renderer->setScreenVisibleRect(engine::Rect(0, 0, kWidth, kHeight));
        // Frames run by the director use the view's visible area: make it the screen.
        engine::View* view = engine::Director::getInstance()->getView();
        view->setFrameSize(engine::Size(kWidth, kHeight));
        view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NO_BORDER);
    }
    void TearDown() override {
        // Game code checks for pending GL errors after its own calls; we must leave none.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        engine::setLogObserver({});
        pool.clear();
        engine::Director::destroyInstance();
        graphics.reset();
        // Saves follow the file utilities again (a game host later in the process writes there).
        engine::RenderPaths::setWritablePathProvider(nullptr);
        std::filesystem::remove_all(folder);
    }

    /// Draws root (and its subtree) as one whole frame.
    void drawFrame(engine::Node* root) {
        renderer->beginFrame();
        root->visit(renderer, engine::AffineTransform::IDENTITY);
        renderer->endFrame();
    }
    /// The screen pixel at (x, y), design points from the bottom left.
    engine::Color4B screenAt(int x, int y) {
        return pixelAt(graphics->getContext()->readScreen(), kWidth, kHeight, x, y);
    }
    /// A w × h texture of one straight-alpha colour (autoreleased).
    static engine::Texture2D* solid(engine::Color4B c, int w = 8, int h = 8) { return solidTexture(c, w, h); }
    /// Writes a PNG of one colour into the temporary folder and returns its path.
    std::string writePng(const std::string& name, engine::Color4B c, int w, int h) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
        engine::Image img;
        EXPECT_TRUE(img.initWithRawData(px.data(), w, h));
        std::string path = folder + "/" + name;
        EXPECT_TRUE(img.saveToFile(path));
        return path;
    }

    engine::AutoreleasePool pool;
    std::string folder;
    std::unique_ptr<engine::EglGraphicsContext> graphics;
    engine::Renderer* renderer = nullptr;
};

}  // namespace testing_render
