// The application of the hotdog program. The game's delegate replaces the demo here.
#include <memory>

#include "DemoApp.h"
#include "Host.h"

namespace hotdog {

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<DemoApp>(); }

}  // namespace hotdog
