// The backend of the hotdog program: headless offscreen, or a window.
#include <memory>

#include "Host.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/headless/EglGraphicsContext.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace hotdog {

std::unique_ptr<engine::Backend> createBackend(bool headless, std::string& error) {
    if (headless) {
        auto backend = std::make_unique<engine::HeadlessBackend>();
        backend->setGraphicsContext(std::make_unique<engine::EglGraphicsContext>());
        return backend;
    }
    (void)error;
    return std::make_unique<engine::SdlBackend>();
}

}  // namespace hotdog
