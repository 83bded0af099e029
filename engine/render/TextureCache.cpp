#include "engine/render/TextureCache.h"

#include "engine/render/Density.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPaths.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
TextureCache* g_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!g_instance) g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance() {
    if (g_instance) {
        g_instance->release();
        g_instance = nullptr;
    }
}

void TextureCache::fileWritten(const std::string& path) {
    if (g_instance && !path.empty()) g_instance->removeTexturesOf(path);
}

std::string TextureCache::derivedKey(const std::string& path, const std::string& what) { return path + "#" + what; }

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::fullPathFor(const std::string& path) const {
    if (_resolver && !path.empty() && path[0] != '/') {
        std::string full = _resolver(path);
        if (!full.empty()) return full;
    }
    return RenderPaths::resolveAsset(path);
}

Texture2D* TextureCache::loadFile(const std::string& fullPath, float contentScale, const Decoder& decode) {
    Image image;
    if (!decode(image, fullPath, contentScale)) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImageInPlace(&image)) {  // the image goes with this call
        texture->release();
        return nullptr;
    }
    texture->setContentScale(contentScale);
    texture->setPath(fullPath);
    return texture;
}

Texture2D* TextureCache::loadDensityCopy(const std::string& path, int density, const Decoder& decode) const {
    const std::string copy = Density::pathAt(path, density);
    const std::string full = fullPathFor(copy);
    // An unresolved look-up comes back relative: there is no copy at this density.
    if (full.empty() || full[0] != '/' || !FileUtils::getInstance()->isFileExist(full)) return nullptr;
    return loadFile(full, static_cast<float>(density), decode);
}

Texture2D* TextureCache::loadAtDensity(const std::string& path, const std::string& key, const Decoder& decode) const {
    if (path[0] != '/') {
        // Denser copies first, from the one the screen wants upwards, then the ones below it; a
        // copy too large for the GPU fails to upload and the next one is tried.
        const int preferred = Density::preferredFor(Density::screenScale());
        std::vector<int> order;
        for (int d = preferred; d <= Density::kMaxDensity; ++d) order.push_back(d);
        for (int d = preferred - 1; d >= 2; --d) order.push_back(d);
        for (int d : order) {
            if (d == 1) break;  // the screen wants 1x: the picture itself
            if (Texture2D* texture = loadDensityCopy(path, d, decode)) return texture;
        }
    }
    return loadFile(key, 1.f, decode);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string key = fullPathFor(path);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    Texture2D* texture = loadAtDensity(path, key, [](Image& image, const std::string& full, float) {
        return image.initWithImageFile(full);
    });
    if (!texture) return nullptr;
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImageCentre(const std::string& path, const Size& points) {
    if (path.empty() || points.width <= 0 || points.height <= 0) return nullptr;
    const std::string full = fullPathFor(path);
    const std::string key = derivedKey(full, "centre " + std::to_string(static_cast<int>(std::ceil(points.width))) + "x" +
                                                 std::to_string(static_cast<int>(std::ceil(points.height))));
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    Texture2D* texture = loadAtDensity(path, full, [points](Image& image, const std::string& file, float scale) {
        // A point more on each side: the part's edge texels then blend with their neighbours
        // as they do in the whole picture. Whole points, so that every density cuts the same.
        const int step = std::max(1, static_cast<int>(std::lround(scale)));
        const int w = (static_cast<int>(std::ceil(points.width)) + 2) * step;
        const int h = (static_cast<int>(std::ceil(points.height)) + 2) * step;
        return image.initWithImageFileCentre(file, w, h, step);
    });
    if (!texture) return nullptr;
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image || image->isEmpty()) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    auto it = _textures.find(key);
    if (it != _textures.end()) it->second->release();
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(fullPathFor(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(fullPathFor(key));
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeTexturesOf(const std::string& key) {
    const std::string full = fullPathFor(key);
    removeTextureForKey(full);
    // Derived keys sort right after their file's own key: "PATH#" is a common prefix.
    const std::string prefix = full + "#";
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        it->second->release();
        it = _textures.erase(it);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

}  // namespace engine
