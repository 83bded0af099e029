#include "Classes/gallery/ThumbnailLoader.h"

#include <algorithm>
#include <filesystem>

#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/gallery/GalleryAdapter.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileStore.h"
#include "engine/ui/ScrollView.h"

namespace {

// A thumbnail fills its share of the screen (GalleryAdapter); its texture is already a
// quarter of the favourite each way.
constexpr float kThumbnailShareX = GalleryAdapter::kThumbnailShareX;
constexpr float kThumbnailShareY = GalleryAdapter::kThumbnailShareY;

// What the tree dump names a thumbnail by: the favourite's file name and what was made of it.
std::string treeNameOf(const std::string& favouritePath) {
    return engine::TextureCache::derivedKey(std::filesystem::path(favouritePath).filename().string(), "thumbnail");
}

}  // namespace

ThumbnailLoader::ThumbnailLoader(std::function<void()> wake) : _wake(std::move(wake)) {}

ThumbnailLoader::~ThumbnailLoader() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const auto& [path, sprites] : _sprites) cache->removeTextureForKey(FavouriteThumbnail::cacheKeyFor(path));
}

void ThumbnailLoader::gridViewDidScroll(float, float) {
    if (_wake) _wake();
}

void ThumbnailLoader::gridViewDidStop(float, float) {
    if (_wake) _wake();
}

void ThumbnailLoader::show(engine::Sprite* sprite, engine::Texture2D* texture, const std::string& favouritePath) {
    if (texture) sprite->setTexture(texture);
    sprite->setFilePath(treeNameOf(favouritePath));
    // Scaled to the box a favourite of this screen's size gets, so that one saved on a screen
    // of another shape (or in a window of another size) stays inside its white cell.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = sprite->getContentSize();
    const float fallback = static_cast<float>(FavouriteThumbnail::kReduction);
    sprite->setScaleX(size.width > 0 ? kThumbnailShareX * visible.width / size.width : kThumbnailShareX * fallback);
    sprite->setScaleY(size.height > 0 ? kThumbnailShareY * visible.height / size.height : kThumbnailShareY * fallback);
}

engine::Sprite* ThumbnailLoader::spriteFor(const std::string& favouritePath) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setTag(GalleryAdapter::kThumbnailTag);
    engine::Texture2D* cached =
        engine::TextureCache::getInstance()->getTextureForKey(FavouriteThumbnail::cacheKeyFor(favouritePath));
    show(sprite, cached, favouritePath);
    _sprites[favouritePath].emplace_back(sprite);
    if (!cached && !_pending.count(favouritePath)) {
        _pending.insert(favouritePath);
        std::weak_ptr<bool> alive = _alive;
        engine::FileStore::bringIntoReach(FavouriteThumbnail::filesReadFor(favouritePath), [this, alive, favouritePath] {
            if (alive.expired()) return;
            if (_pending.count(favouritePath)) post(favouritePath);
            else engine::FileStore::letGo(FavouriteThumbnail::filesReadFor(favouritePath));  // its cells went meanwhile
        });
    }
    // A new cell: others may have gone with this scroll, and their thumbnails go next frame.
    if (_wake) _wake();
    return sprite;
}

void ThumbnailLoader::post(const std::string& favouritePath) {
    auto made = std::make_shared<std::vector<uint8_t>>();
    _made[favouritePath] = made;
    _queue.post(favouritePath, [favouritePath, made](engine::Image& into) {
        return FavouriteThumbnail::decode(favouritePath, into, *made);
    });
    if (_wake) _wake();
}

void ThumbnailLoader::finish(engine::DecodeQueue::Result& result) {
    const std::string path = result.key;
    _pending.erase(path);
    std::shared_ptr<std::vector<uint8_t>> made = _made[path];
    _made.erase(path);
    auto it = _sprites.find(path);
    if (it == _sprites.end()) return;  // its cells went while it was decoded
    engine::Texture2D* texture =
        result.ok && result.image ? FavouriteThumbnail::adopt(path, *result.image, made ? *made : std::vector<uint8_t>())
                                  : nullptr;
    // The texture holds the picture now: its files may leave memory.
    engine::FileStore::letGo({FavouriteThumbnail::filePathFor(path), path});
    if (!texture) engine::log("MyFavLayer: %s cannot be read, shown as an empty cell", path.c_str());
    for (const auto& sprite : it->second) show(sprite.get(), texture, path);
}

bool ThumbnailLoader::isInView(const std::string& favouritePath) const {
    auto it = _sprites.find(favouritePath);
    if (it == _sprites.end()) return false;
    for (const auto& sprite : it->second) {
        if (!sprite->getParent() || !sprite->getParent()->getParent()) continue;
        // The cell's box, not the sprite's: an empty sprite has no size yet.
        const engine::Rect box = sprite->getParent()->getWorldBoundingBox();
        for (float y : {box.getMinY() + 1.f, box.getMidY(), box.getMaxY() - 1.f})
            if (engine::ScrollView::isWorldPointVisibleThrough(sprite.get(), engine::Vec2(box.getMidX(), y))) return true;
    }
    return false;
}

void ThumbnailLoader::dropGoneSprites() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        auto& sprites = it->second;
        // Held by this loader alone: its cell has been freed.
        sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                                     [](const engine::RefPtr<engine::Sprite>& s) { return s->getReferenceCount() == 1; }),
                      sprites.end());
        if (!sprites.empty()) {
            ++it;
            continue;
        }
        _queue.cancel(it->first);
        _pending.erase(it->first);
        engine::FileStore::letGo({FavouriteThumbnail::filePathFor(it->first), it->first});
        _made.erase(it->first);
        cache->removeTextureForKey(FavouriteThumbnail::cacheKeyFor(it->first));
        it = _sprites.erase(it);
    }
}

void ThumbnailLoader::update() {
    dropGoneSprites();
    for (engine::DecodeQueue::Result& result : _queue.collect()) finish(result);
    // A cell in view must not wait a frame for its picture (the helper fell behind a fast
    // scroll, or the gallery has just been opened).
    // Its files may still be on their way (then it is not queued yet), and a decode in a file
    // that is slow to read is waited for a moment only: the cell fills when it ends.
    std::vector<std::string> needed;
    for (const std::string& path : _pending)
        if (_queue.isPending(path) && isInView(path)) needed.push_back(path);
    const auto deadline = std::chrono::steady_clock::now() + kLongestWaitInView;
    for (const std::string& path : needed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        engine::DecodeQueue::Result result = _queue.take(path, std::max(left, std::chrono::milliseconds(0)));
        if (result.late) continue;
        if (result.key.empty()) result.key = path;  // taken by nobody: report it as failed
        finish(result);
    }
}
