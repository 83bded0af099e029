// SharedLibrary: system libraries opened while the program runs, for code that needs them only
// sometimes (sound decoding, a window), so that a program that never needs them does not load
// them, and all they pull in, when it starts.
//
// DOES: open libraries by soname (each sees the symbols of those opened before it), look
// functions up in them, and say in one log line which library or function is missing.
// DOES NOT: close libraries (they stay until the process ends: code may still point into
// them), or check that a function has the type it is looked up as (callers take the type from
// the library's own header, for the version whose soname they open).
#pragma once

#include <string>
#include <vector>

namespace engine {

/// The libraries one part of the engine loads, and the functions it finds in them.
class SharedLibrary {
public:
    /// what names the user in log lines ("AudioDecoder", "SDL").
    explicit SharedLibrary(std::string what) : _what(std::move(what)) {}

    /// Opens the library with this soname; false (logged) when it cannot be loaded.
    bool open(const char* soname);
    /// Sets fn to the function called name in the libraries opened so far, or null; a missing
    /// one is remembered for complete().
    template <typename F>
    void find(F& fn, const char* name) {
        fn = reinterpret_cast<F>(lookup(name));
    }
    /// True when every function looked up was found; otherwise logs the first missing one.
    bool complete() const;

private:
    void* lookup(const char* name);

    std::string _what;
    std::vector<void*> _handles;
    std::string _missing;
};

}  // namespace engine
