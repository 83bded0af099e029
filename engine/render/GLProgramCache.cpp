/*
 * Maps keys to programs and owns one reference per entry, given back when the entry is replaced or
 * the cache is destroyed.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"

namespace engine {

namespace {
GLProgramCache* g_cache = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_cache) g_cache = new GLProgramCache();
    return g_cache;
}

void GLProgramCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& [key, program] : _programs) program->release();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retaining before the old entry is released keeps a program alive when it is added again
    // under its own key.
    program->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        _programs.emplace(key, program);
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;
    if (key == kSprite) {
        auto* p = new GLProgram();
        // A failed build is not recorded, so the next request tries again.
        if (!p->initWithSources(GLProgram::kSpriteVertexSource, GLProgram::kSpriteFragmentSource)) {
            p->release();
            return nullptr;
        }
        // The reference that came with new becomes the cache's, hence no retain.
        _programs.emplace(key, p);
        return p;
    }
    return nullptr;
}

}  // namespace engine
