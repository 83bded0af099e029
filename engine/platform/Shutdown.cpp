#include "engine/platform/Shutdown.h"

#include <cstdio>
#include <iostream>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

void shutDown(std::unique_ptr<Application> app, std::unique_ptr<Backend> backend) {
    // Whatever the run printed is out before anything below can fail or take long.
    std::cout.flush();
    std::fflush(stdout);
    // The director frees the renderer, its programs and the texture caches: GL calls, which need
    // the backend's GL context still alive, so the director goes before the backend.
    Director::destroyInstance();
    // The sound stops (its device closed) before the file utilities it reads sounds through.
    AudioEngine::end();
    // Writes what was set and not yet flushed, then closes the store.
    SettingsStore::destroyInstance();
    FileUtils::destroyInstance();
    // The application before the backend it runs on; the backend takes the GL context with it.
    app.reset();
    backend.reset();
    // What the teardown above autoreleased.
    AutoreleasePool::current().clear();
}

}  // namespace engine
