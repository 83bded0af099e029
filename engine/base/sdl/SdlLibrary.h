// SdlLibrary: the SDL functions of the window backend and of the sound device, loaded when a
// window or a sound device opens.
//
// DOES: load libSDL2 the first time either needs it, once for the process, and hand out the SDL
// functions used there, typed as SDL's header declares them; a headless program never loads
// SDL, nor the display and sound libraries that SDL pulls in. A missing library or function is
// logged once, and the caller then reports that it cannot open.
// DOES NOT: initialise SDL's subsystems (the callers do) or unload it.
#pragma once

#include <SDL.h>

namespace engine {

#define ENGINE_SDL_FUNCTIONS(X) \
    X(SDL_CloseAudioDevice) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyWindow) \
    X(SDL_FreeSurface) \
    X(SDL_GL_CreateContext) \
    X(SDL_GL_DeleteContext) \
    X(SDL_GL_GetDrawableSize) \
    X(SDL_GL_MakeCurrent) \
    X(SDL_GL_SetAttribute) \
    X(SDL_GL_SetSwapInterval) \
    X(SDL_GL_SwapWindow) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetError) \
    X(SDL_GetWindowFlags) \
    X(SDL_GetWindowSize) \
    X(SDL_HasEvents) \
    X(SDL_InitSubSystem) \
    X(SDL_LockAudioDevice) \
    X(SDL_OpenAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_PollEvent) \
    X(SDL_PumpEvents) \
    X(SDL_QuitSubSystem) \
    X(SDL_RaiseWindow) \
    X(SDL_RestoreWindow) \
    X(SDL_SetHint) \
    X(SDL_SetWindowFullscreen) \
    X(SDL_SetWindowIcon) \
    X(SDL_SetWindowInputFocus) \
    X(SDL_SetWindowSize) \
    X(SDL_ShowCursor) \
    X(SDL_ShowSimpleMessageBox) \
    X(SDL_UnlockAudioDevice) \
    X(SDL_WaitEventTimeout) \
    X(SDL_WasInit)

/// The SDL functions of the window backend and of the sound device.
struct SdlLibrary {
    /// The loaded library, or null (logged the first time) when it cannot be loaded.
    static const SdlLibrary* get();

#define ENGINE_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_MEMBER)
#undef ENGINE_SDL_MEMBER
};

}  // namespace engine
