#include "engine/audio/sdl/AlsaQuiet.h"

#include <dlfcn.h>

namespace engine {

namespace {

// ALSA's snd_lib_error_handler_t; a null handler restores the library's default.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaQuiet::AlsaQuiet() {
    // The soname SDL opens: the same loaded library, so the handler applies to SDL's calls.
    _library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!_library) return;
    _setHandler = dlsym(_library, "snd_lib_error_set_handler");
    if (_setHandler) reinterpret_cast<SetAlsaErrorHandler>(_setHandler)(&dropAlsaMessage);
}

AlsaQuiet::~AlsaQuiet() {
    if (_setHandler) reinterpret_cast<SetAlsaErrorHandler>(_setHandler)(nullptr);
    if (_library) dlclose(_library);
}

}  // namespace engine
