#include "Classes/base/Pictures.h"

#include "engine/render/TextureCache.h"

void Pictures::letGo(const std::string& path) {
    if (path.empty()) return;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The atlases first: a picture they hold in a texture of its own is then the cache's alone.
    cache->letAtlasPictureGo(path);
    // Its centred parts too. Forgetting a picture still shown would load a second copy of it on
    // its next use: those stay.
    cache->removeUnusedTexturesOf(path);
}
