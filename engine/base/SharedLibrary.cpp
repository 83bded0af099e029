#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {

bool SharedLibrary::open(const char* soname) {
    // Global, so that a library opened later finds the ones it needs among these.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        log("%s: cannot load %s (%s)", _what.c_str(), soname, dlerror());
        return false;
    }
    _handles.push_back(handle);
    return true;
}

void* SharedLibrary::lookup(const char* name) {
    for (void* handle : _handles)
        if (void* fn = dlsym(handle, name)) return fn;
    if (_missing.empty()) _missing = name;
    return nullptr;
}

bool SharedLibrary::complete() const {
    if (_missing.empty()) return true;
    log("%s: the library lacks %s", _what.c_str(), _missing.c_str());
    return false;
}

}  // namespace engine
