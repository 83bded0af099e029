// The application of the hotdog program: the game's delegate.
#include <memory>

#include "AppDelegate.h"
#include "Host.h"

namespace hotdog {

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<AppDelegate>(); }

}  // namespace hotdog
