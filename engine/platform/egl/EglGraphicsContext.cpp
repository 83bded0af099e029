#include "engine/platform/egl/EglGraphicsContext.h"

#include "engine/render/RenderModule.h"

namespace engine {

EglGraphicsContext::~EglGraphicsContext() {
    // Textures and programs must go while their context is still there.
    if (_context) RenderModule::uninstall();
}

bool EglGraphicsContext::create(const Size& frameSizeInPixels) {
    auto ctx = std::make_unique<EglContext>();
    if (!ctx->init(static_cast<int>(frameSizeInPixels.width), static_cast<int>(frameSizeInPixels.height))) return false;
    _context = std::move(ctx);
    return RenderModule::install(_context->getScreenFramebuffer(), frameSizeInPixels);
}

void EglGraphicsContext::present() {
    // Nothing to show. A presented frame is a finished one, as a window's swap would make it:
    // whatever a script does next (a line it prints, a time it takes) comes after the drawing.
    // Frames that drew nothing cost nothing here.
    glFinish();
}

}  // namespace engine
