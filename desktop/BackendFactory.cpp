// The backend of the hotdog program: headless offscreen, or a window.
#include <memory>

#include "Host.h"
#include "engine/platform/HeadlessBackend.h"

namespace hotdog {

std::unique_ptr<engine::Backend> createBackend(bool headless, std::string& error) {
    if (headless) return std::make_unique<engine::HeadlessBackend>();
    // The window backend arrives with the renderer.
    error = "this build has no window backend yet; run with --headless";
    return nullptr;
}

}  // namespace hotdog
