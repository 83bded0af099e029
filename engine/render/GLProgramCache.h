// GLProgramCache: programs by key, with the standard sprite program built in.
//
// DOES: keep one reference to each program added under a key; build the standard sprite
// program on first request of kSprite.
// DOES NOT: compile on its own for other keys, or reload programs after a context loss.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram;

/// The process-wide program cache (a GL context must be current while it is used).
class GLProgramCache {
public:
    /// Key of the standard sprite program (position, colour, texture).
    static constexpr const char* kSprite = "sprite";

    /// The process-wide cache, created on first use.
    static GLProgramCache* getInstance();
    /// Releases every cached program and the cache.
    static void destroyInstance();

    ~GLProgramCache();
    /// Keeps program (retained) under key, replacing an older one.
    void addGLProgram(GLProgram* program, const std::string& key);
    /// The program under key, or null; kSprite is built when first asked for.
    GLProgram* getGLProgram(const std::string& key);

private:
    std::map<std::string, GLProgram*> _programs;
};

}  // namespace engine
