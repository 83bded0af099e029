// The platform bridge's view of the desktop program: alerts and the album folder.
#include <SDL.h>

#include "Classes/module/DesktopHost.h"
#include "Host.h"

namespace hotdog {

void configureHost(bool headless, const std::string& picturesDir) {
    DesktopHost::Config config;
    config.headless = headless;
    config.picturesDir = picturesDir;
    if (!headless) {
        config.alertHandler = [](const std::string& message) {
            // Without a usable display the bridge prints the alert instead.
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Hot dog", message.c_str(), nullptr) != 0)
                DesktopHost::printAlert(message);
        };
    }
    DesktopHost::configure(std::move(config));
}

}  // namespace hotdog
