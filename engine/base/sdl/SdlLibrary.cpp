#include "engine/base/sdl/SdlLibrary.h"

#include <mutex>

#include "engine/base/SharedLibrary.h"

namespace engine {

const SdlLibrary* SdlLibrary::get() {
    static SdlLibrary lib;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        SharedLibrary loader("SDL");
        // The soname of SDL 2, whose header this is built against.
        if (!loader.open("libSDL2-2.0.so.0")) return;
#define ENGINE_SDL_FIND(name) loader.find(lib.name, #name);
        ENGINE_SDL_FUNCTIONS(ENGINE_SDL_FIND)
#undef ENGINE_SDL_FIND
        loaded = loader.complete();
    });
    return loaded ? &lib : nullptr;
}

}  // namespace engine
