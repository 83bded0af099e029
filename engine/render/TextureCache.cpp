/*
 * Maps picture files to textures, loading each on demand and sharing it afterwards. A path becomes
 * a key, its full path, with "#" and a suffix for derived pictures; whole and centred loads then
 * follow the same route with different decoders: a decode made ahead, the density copies, and last
 * the file itself. The texture map owns one reference to each texture, so a count of one means
 * that only the cache holds it. Dropping a written file's pictures has to reach the textures, the
 * atlases and the pending decodes alike, since each keeps its own entries by key.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/DecodeAhead.h"
#include "engine/render/Density.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPaths.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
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
    // Tests the pointer instead of calling getInstance, so that writing a file does not create a
    // cache just to empty it.
    if (g_instance && !path.empty()) g_instance->removeTexturesOf(path);
}

std::string TextureCache::derivedKey(const std::string& path, const std::string& what) { return path + "#" + what; }

TextureCache::~TextureCache() {
    // The atlases are emptied through the map here, so this has to come before their release
    // below.
    removeAllTextures();
    for (auto& [name, atlas] : _atlases) atlas->release();
}

TextureAtlas* TextureCache::atlas(const std::string& name) {
    // The reference points into the map: a new name inserts null, and the assignment below fills
    // that same slot. The map keeps the reference that new gave.
    TextureAtlas*& atlas = _atlases[name];
    if (!atlas) atlas = new TextureAtlas(this, name);
    return atlas;
}

std::vector<TextureAtlas*> TextureCache::atlases() const {
    std::vector<TextureAtlas*> all;
    for (const auto& [name, atlas] : _atlases) all.push_back(atlas);
    return all;
}

void TextureCache::letAtlasPictureGo(const std::string& path) {
    for (auto& [name, atlas] : _atlases) atlas->letGo(path);
}

bool TextureCache::decodeAtDensity(const std::string& path, Image& image, std::string& file, float& contentScale) const {
    for (int d : densityOrder(path)) {
        std::string copy = densityCopyFile(path, d);
        // A copy that exists but does not decode is passed over for the next density, and finally
        // for the picture itself.
        if (copy.empty() || !image.initWithImageFile(copy)) continue;
        file = std::move(copy);
        contentScale = static_cast<float>(d);
        return true;
    }
    file = fullPathFor(path);
    contentScale = 1.f;
    return image.initWithImageFile(file);
}

void TextureCache::fileAtDensity(const std::string& path, std::string& file, float& contentScale) const {
    for (int d : densityOrder(path)) {
        std::string copy = densityCopyFile(path, d);
        // Existence alone decides here, nothing is decoded; the file chosen can therefore still
        // fail where decodeAtDensity would move on to another.
        if (copy.empty()) continue;
        file = std::move(copy);
        contentScale = static_cast<float>(d);
        return;
    }
    file = fullPathFor(path);
    contentScale = 1.f;
}

Texture2D* TextureCache::addDecoded(const std::string& path, const Image& image, const std::string& file,
                                    float contentScale) {
    if (path.empty() || image.isEmpty()) return nullptr;
    const std::string key = fullPathFor(path);
    auto it = _textures.find(key);
    // A texture already cached wins and the image passed in is ignored.
    if (it != _textures.end()) return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    texture->setContentScale(contentScale);
    // The texture names the file its pixels came from, perhaps a density copy, while its key stays
    // the full path of the plain picture.
    texture->setPath(file);
    _textures[key] = texture;
    return texture;
}

std::string TextureCache::fullPathFor(const std::string& path) const {
    // The resolver is asked about relative paths only, and an empty answer from it falls through
    // to the default rule.
    if (_resolver && !path.empty() && path[0] != '/') {
        std::string full = _resolver(path);
        if (!full.empty()) return full;
    }
    return RenderPaths::resolveAsset(path);
}

// The texture returned carries the single reference that new gave it; the caller stores it in the
// map, which owns that reference from then on.
Texture2D* TextureCache::textureFrom(Image& image, const std::string& fullPath, float contentScale) {
    auto* texture = new Texture2D();
    if (!texture->initWithImageInPlace(&image)) {  // the image goes with this call
        texture->release();
        return nullptr;
    }
    texture->setContentScale(contentScale);
    texture->setPath(fullPath);
    return texture;
}

Texture2D* TextureCache::loadFile(const std::string& fullPath, float contentScale, const Decoder& decode) {
    Image image;
    if (!decode(image, fullPath, contentScale)) return nullptr;
    return textureFrom(image, fullPath, contentScale);
}

std::string TextureCache::densityCopyFile(const std::string& path, int density) const {
    const std::string full = fullPathFor(Density::pathAt(path, density));
    // An unresolved look-up comes back relative: there is no copy at this density.
    if (full.empty() || full[0] != '/' || !FileUtils::getInstance()->isFileExist(full)) return {};
    return full;
}

Texture2D* TextureCache::loadDensityCopy(const std::string& path, int density, const Decoder& decode) const {
    const std::string full = densityCopyFile(path, density);
    return full.empty() ? nullptr : loadFile(full, static_cast<float>(density), decode);
}

std::vector<int> TextureCache::densityOrder(const std::string& path) {
    std::vector<int> order;
    // An empty order makes the callers' loops do nothing, so they go straight to the path's own
    // file at scale 1.
    if (path.empty() || path[0] == '/') return order;
    // The copies a screen tries (Density::searchOrder) but the last, 1x: the picture itself,
    // which the caller falls back to. A screen that wants 1x takes the picture itself.
    const int preferred = Density::preferredFor(Density::screenScale());
    if (preferred <= 1) return order;
    order = Density::searchOrder(preferred);
    order.pop_back();
    return order;
}

Texture2D* TextureCache::loadAtDensity(const std::string& path, const std::string& fullPath,
                                       const std::string& cacheKey, const Decoder& decode) {
    // A decode made ahead is used first. When there is none, or it failed, the copies are tried in
    // order, and one that fails to load does not stop the search.
    if (Texture2D* texture = takeAhead(cacheKey)) return texture;
    for (int d : densityOrder(path))
        if (Texture2D* texture = loadDensityCopy(path, d, decode)) return texture;
    return loadFile(fullPath, 1.f, decode);
}

void TextureCache::startAhead(const std::string& path, const std::string& cacheKey, const Decoder& decode) {
#ifdef __EMSCRIPTEN__
    (void)path, (void)cacheKey, (void)decode;  // no threads: the load decodes
#else
    // One decode per key: a second request while the first is pending, or after the texture is
    // cached, does nothing.
    if (_textures.count(cacheKey) || _ahead.count(cacheKey)) return;
    Ahead ahead;
    // Starts from the plain picture at the default scale of 1; the first density copy that exists
    // replaces both file and scale.
    ahead.file = fullPathFor(path);
    for (int d : densityOrder(path)) {
        std::string full = densityCopyFile(path, d);
        if (full.empty()) continue;
        ahead.file = std::move(full);
        ahead.contentScale = static_cast<float>(d);
        break;
    }
    // Paths are resolved before the job starts, and the job owns copies of the decoder, file and
    // scale, so it reads nothing from the cache while it runs. The file is copied here because the
    // entry is moved into the map next.
    ahead.job = std::make_unique<DecodeAhead>(
        [decode, file = ahead.file, scale = ahead.contentScale](Image& image) { return decode(image, file, scale); });
    _ahead.emplace(cacheKey, std::move(ahead));
#endif
}

Texture2D* TextureCache::takeAhead(const std::string& cacheKey) {
    auto it = _ahead.find(cacheKey);
    if (it == _ahead.end()) return nullptr;
    // The entry leaves the map before the result is known, so a failed decode is not offered
    // again. The local keeps the job alive until the upload below is done.
    Ahead ahead = std::move(it->second);
    _ahead.erase(it);
    Image* image = ahead.job->take();
    // A failed decode is done again by the caller, whose log lines are seen.
    return image ? textureFrom(*image, ahead.file, ahead.contentScale) : nullptr;
}

void TextureCache::decodeAhead(const std::string& path) {
    if (path.empty()) return;
    // Key and decoder have to be the ones addImage uses, or the finished decode would not be
    // found, or would hold the wrong picture.
    startAhead(path, fullPathFor(path), wholeDecoder());
}

void TextureCache::decodeAheadCentre(const std::string& path, const Size& points) {
    if (path.empty() || points.width <= 0 || points.height <= 0) return;
    // Here too the key and decoder match those of addImageCentre for the same points.
    startAhead(path, centreKey(path, points), centreDecoder(points));
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string key = fullPathFor(path);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    Texture2D* texture = loadAtDensity(path, key, key, wholeDecoder());
    // Failures are not remembered: the next request for this path goes to the files again.
    if (!texture) return nullptr;
    _textures[key] = texture;
    return texture;
}

std::string TextureCache::centreKey(const std::string& path, const Size& points) const {
    // Sizes are rounded up to whole points, as centreDecoder does, so sizes that share a key also
    // share pixels: 99.2 by 40 and 100 by 40 both end in "#centre 100x40".
    return derivedKey(fullPathFor(path), "centre " + std::to_string(static_cast<int>(std::ceil(points.width))) + "x" +
                                             std::to_string(static_cast<int>(std::ceil(points.height))));
}

TextureCache::Decoder TextureCache::wholeDecoder() {
    return [](Image& image, const std::string& file, float) { return image.initWithImageFile(file); };
}

TextureCache::Decoder TextureCache::centreDecoder(const Size& points) {
    // Points is captured by value, since the decoder may run on the helper thread after the
    // caller's size is gone.
    return [points](Image& image, const std::string& file, float scale) {
        // A point more on each side: the part's edge texels then blend with their neighbours
        // as they do in the whole picture. Whole points, so that every density cuts the same.
        const int step = std::max(1, static_cast<int>(std::lround(scale)));
        // The extra points are added before scaling: 99.2 points at scale 2 give (100 + 2) * 2 =
        // 204 pixels.
        const int w = (static_cast<int>(std::ceil(points.width)) + 2) * step;
        const int h = (static_cast<int>(std::ceil(points.height)) + 2) * step;
        return image.initWithImageFileCentre(file, w, h, step);
    };
}

Texture2D* TextureCache::addImageCentre(const std::string& path, const Size& points) {
    if (path.empty() || points.width <= 0 || points.height <= 0) return nullptr;
    const std::string key = centreKey(path, points);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    Texture2D* texture = loadAtDensity(path, fullPathFor(path), key, centreDecoder(points));
    if (!texture) return nullptr;
    // Replaces the file path set during the load, so that the texture's path equals its key and
    // tells it from the whole picture's texture.
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

// The key is stored as given, without being resolved, so it has to be in the full form that
// getTextureForKey looks up.
Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image || image->isEmpty()) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    auto it = _textures.find(key);
    // The old texture is released only after the new one has uploaded, so a failed upload leaves
    // the cached one in place.
    if (it != _textures.end()) it->second->release();
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(fullPathFor(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The map is ordered by key, so finding a texture by pointer takes a walk through it; one that
    // is not cached changes nothing.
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
    // Starts at the first key not below the prefix and stops at the first without it: for
    // "/a/b.png", the key "/a/b.png#centre 10x10" goes and "/a/b.png2" stays.
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        it->second->release();
        it = _textures.erase(it);
    }
    // Atlas pictures are forgotten even while shown, so that the next request decodes the new
    // file.
    for (auto& [name, atlas] : _atlases) atlas->forgetKey(full);
    // A decode ahead of the old file would hand out its pixels.
    _ahead.erase(full);
    for (auto it = _ahead.lower_bound(prefix); it != _ahead.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
        it = _ahead.erase(it);
}

void TextureCache::removeUnusedTexturesOf(const std::string& key) {
    const std::string full = fullPathFor(key);
    const std::string prefix = full + "#";
    for (auto it = _textures.lower_bound(full); it != _textures.end();) {
        // The file's own key, then its derived keys, which sort right after it.
        if (it->first != full && it->first.compare(0, prefix.size(), prefix) != 0) {
            // Other files can sort between the two: "/a/b.png (1)" comes after "/a/b.png" but
            // before "/a/b.png#", because a space sorts below "#". Such keys are stepped over, and
            // only one beyond the prefix ends the walk.
            if (it->first > prefix) break;
            ++it;
            continue;
        }
        // The one reference left is the cache's own, so this release frees the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    _ahead.clear();  // decoded for a screen that did not ask for them: nobody will
    // First the atlases: a picture of its own texture that they let go is then unused too.
    for (auto& [name, atlas] : _atlases) atlas->removeUnused();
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
    _ahead.clear();  // waits for decodes under way
    for (auto& [name, atlas] : _atlases) atlas->clear();
    // The map is moved aside before anything is released, so code reached from a release finds an
    // empty cache and not a map in the middle of a walk. The clear below is needed because a
    // moved-from map is not guaranteed to be empty.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

}  // namespace engine
