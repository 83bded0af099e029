// The platform bridge of the hotdog program: where album copies go, how alerts are shown, and
// which sound device plays.
#include <SDL.h>

#include "Host.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"
#include "module/CFSystemFunction.h"
#include "module/DesktopHost.h"

namespace hotdog {

namespace {

// A window shows the host's alerts as a native message box; the game itself knows no SDL.
void showAlertInWindow(const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Hot dog", message.c_str(), nullptr) != 0)
        DesktopHost::printAlert(message);  // no way to show it: keep it visible on standard output
}

}  // namespace

void setupHost(bool headless, const std::string& picturesDir) {
    DesktopHost::Config config;
    config.headless = headless;
    config.picturesDir = picturesDir;
    if (!headless) config.alertHandler = showAlertInWindow;
    DesktopHost::configure(config);
    // Album copies are written through a temporary file too; a kill can leave one behind.
    std::string pictures = picturesDir.empty() ? DesktopHost::defaultPicturesDir() : picturesDir;
    if (!pictures.empty())
        engine::FileUtils::removeStaleTemporaryFiles(pictures + "/" + CFSystemFunction::kAlbumName);
    engine::AudioEngine::initialise(headless ? engine::AudioEngine::Backend::Headless : engine::AudioEngine::Backend::Sdl);
}

}  // namespace hotdog
