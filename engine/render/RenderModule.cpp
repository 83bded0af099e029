#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Density.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
std::unique_ptr<Renderer> g_renderer;
bool g_drawEveryFrame = true;
bool g_drawingOnDemand = false;  // drawScreenNow is drawing the screen
bool g_screenBehind = false;     // frames ran since the screen was last drawn

void beginScreenFrame(Renderer* r) {
    Director* d = Director::getInstance();
    r->setScreenVisibleRect(Rect(d->getVisibleOrigin(), d->getVisibleSize()));
    // The design area's pixels that lie on the screen: all of it when the area fills the frame
    // (or is cropped by it), the middle between black bars when it is letterboxed.
    const View* view = d->getView();
    const Rect viewport = view->getViewport();
    const Size& frame = view->getFrameSize();
    const float x0 = std::max(0.f, viewport.getMinX()), y0 = std::max(0.f, viewport.getMinY());
    const float x1 = std::min(frame.width, viewport.getMaxX()), y1 = std::min(frame.height, viewport.getMaxY());
    const bool whole = x0 <= 0.5f && y0 <= 0.5f && x1 >= frame.width - 0.5f && y1 >= frame.height - 0.5f;
    r->setScreenArea(whole ? Rect() : Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)));
    r->setScreenDrawing(g_drawEveryFrame || g_drawingOnDemand);
    r->beginFrame();
}

void endScreenFrame(Renderer* r) {
    r->endFrame();
    const RenderStats& counted = r->getFrameStats();
    FrameStatistics stats;
    stats.drawCalls = counted.drawCalls;
    stats.quads = counted.quads;
    Director::getInstance()->setFrameStatistics(stats);
    g_screenBehind = !r->isScreenDrawing();
}
}  // namespace

bool RenderModule::install(GLuint screenFramebuffer, const Size& framePixels) {
    uninstall();
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->init()) return false;
    renderer->setScreen(screenFramebuffer, static_cast<int>(framePixels.width), static_cast<int>(framePixels.height));
    g_renderer = std::move(renderer);

    Director* director = Director::getInstance();
    // Every frame projects the view's visible area onto the screen: the view's frame is this
    // screen, or what the director draws lands scaled for a frame that is not there.
    director->getView()->setFrameSize(framePixels);
    director->setRenderer(g_renderer.get());
    director->setTextureCache(TextureCache::getInstance());
    director->setRenderHooks(beginScreenFrame, endScreenFrame);
    // Pictures of a screen that has gone are not kept for a return that may never come: the
    // memory follows the screen shown (a picture used again is decoded again).
    director->setSceneChangedHook([] { TextureCache::getInstance()->removeUnusedTextures(); });
    // Pictures and text are made at the density of this screen, as the view maps points onto it.
    Density::setScaleProvider([] {
        Director* d = Director::peekInstance();
        return d && d->getView() ? d->getView()->getScaleX() : 1.f;
    });
    director->addDestroyHook([] { RenderModule::uninstall(); });
    director->setFirstSceneHook([] {
        if (g_renderer) g_renderer->warmUp();
    });
    g_screenBehind = false;
    return true;
}

void RenderModule::resizeScreen(GLuint screenFramebuffer, const Size& framePixels) {
    if (g_renderer) {
        g_renderer->setScreen(screenFramebuffer, static_cast<int>(framePixels.width),
                              static_cast<int>(framePixels.height));
    }
}

void RenderModule::uninstall() {
    if (!g_renderer) return;
    if (Director* d = Director::peekInstance()) {
        if (d->getRenderer() == g_renderer.get()) {
            d->setRenderer(nullptr);
            d->setTextureCache(nullptr);
            d->setRenderHooks(nullptr, nullptr);
            d->setSceneChangedHook(nullptr);
            d->setFirstSceneHook(nullptr);
        }
    }
    g_renderer.reset();
    Density::setScaleProvider({});
    TextureCache::destroyInstance();
    GLProgramCache::destroyInstance();
}

Renderer* RenderModule::getRenderer() { return g_renderer.get(); }

void RenderModule::setDrawEveryFrame(bool every) { g_drawEveryFrame = every; }

bool RenderModule::drawsEveryFrame() { return g_drawEveryFrame; }

void RenderModule::drawScreenNow() {
    Director* d = Director::peekInstance();
    if (!g_screenBehind || !g_renderer || !d || d->getRenderer() != g_renderer.get()) return;
    // The scene is as the last frame left it (its timers and actions have run), so visiting it
    // again draws that frame.
    g_drawingOnDemand = true;
    d->drawScene();
    g_drawingOnDemand = false;
}

bool RenderModule::writeScreenshot(const std::string& path) {
    Renderer* r = g_renderer.get();
    if (!r) {
        log("shot: nothing is drawn (no renderer)");
        return false;
    }
    drawScreenNow();
    // A window's back buffer is undefined after it was shown, so draw the frame once more.
    if (r->getScreenFramebuffer() == 0) {
        if (Director* d = Director::peekInstance()) d->drawScene();
    }
    r->executeNow();
    const int w = r->getScreenWidth(), h = r->getScreenHeight();
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, r->getScreenFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    Image img;
    if (!img.initWithRawData(bottomUp.data(), w, h)) return false;
    img.flipVertically();
    // The screen is opaque; an alpha left below 255 by blending must not make the shot see-through.
    uint8_t* px = img.getMutableData();
    for (std::size_t i = 3; i < img.getDataLen(); i += 4) px[i] = 255;
    return img.saveToFile(path, Image::Format::PNG);
}

}  // namespace engine
