// SdlAudioLibrary: the SDL functions of the sound device, loaded when the device opens.
//
// DOES: load libSDL2 the first time the sound device needs it, once for the process, and hand out
// the SDL functions used there, typed as SDL's header declares them; a headless program never
// loads SDL, nor the display and sound libraries that SDL pulls in. A missing library or
// function is logged once, and the caller then reports that it cannot open.
// DOES NOT: initialise SDL's subsystems (the callers do) or unload it.
#pragma once

#include <SDL.h>

namespace engine {

#define ENGINE_SDL_AUDIO_FUNCTIONS(X) \
    X(SDL_CloseAudioDevice) \
    X(SDL_GetError) \
    X(SDL_InitSubSystem) \
    X(SDL_LockAudioDevice) \
    X(SDL_OpenAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_QuitSubSystem) \
    X(SDL_UnlockAudioDevice) \
    X(SDL_WasInit)

/// The SDL functions of the sound device.
struct SdlAudioLibrary {
    /// The loaded library, or null (logged the first time) when it cannot be loaded.
    static const SdlAudioLibrary* get();

#define ENGINE_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    ENGINE_SDL_AUDIO_FUNCTIONS(ENGINE_SDL_MEMBER)
#undef ENGINE_SDL_MEMBER
};

}  // namespace engine
