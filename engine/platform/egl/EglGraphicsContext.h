// EglGraphicsContext: the GL half of the headless backend.
//
// DOES: create the surfaceless EGL context with its screen framebuffer of the frame size and
// install the renderer on it; keep it current for every frame.
// DOES NOT: show anything: frames stay in the framebuffer, where shots read them.
#pragma once

#include <memory>

#include "engine/platform/GraphicsContext.h"
#include "engine/platform/egl/EglContext.h"

namespace engine {

/// Offscreen graphics for HeadlessBackend::setGraphicsContext.
class EglGraphicsContext : public GraphicsContext {
public:
    ~EglGraphicsContext() override;
    bool create(const Size& frameSizeInPixels) override;
    void makeCurrent() override {}
    void present() override;
    /// The context (null before create).
    EglContext* getContext() const { return _context.get(); }

private:
    std::unique_ptr<EglContext> _context;
};

}  // namespace engine
