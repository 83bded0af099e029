#include "Classes/decoration/IconShelf.h"

#include <algorithm>
#include <chrono>

#include "Classes/catalogue/DecorationCatalogue.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

void IconShelf::post(int category, int index) {
    const std::string path = DecorationCatalogue::iconFile(category, index);
    if (path.empty() || _posted.count(path) || _kept.count(path)) return;
    Source source;
    // Resolved here: the helper thread only reads the file.
    engine::TextureCache::getInstance()->fileAtDensity(path, source.file, source.contentScale);
    _queue.post(path, [file = source.file](engine::Image& into) { return into.initWithImageFile(file); });
    _posted.emplace(path, std::move(source));
}

void IconShelf::fillAhead() {
    // Row by row across the categories: whichever grid opens first finds its first cells soonest.
    for (int i = 0; i < kFirstIcons; ++i)
        for (int c = 1; c <= DecorationCatalogue::kCategories; ++c)
            if (DecorationCatalogue::isItem(c, i)) post(c, i);
}

void IconShelf::open(int category) {
    if (!DecorationCatalogue::isCategory(category) || category == _open) return;
    if (DecorationCatalogue::isCategory(_open)) {
        for (int i = kFirstIcons; i < DecorationCatalogue::itemCount(_open); ++i) {
            const std::string path = DecorationCatalogue::iconFile(_open, i);
            _queue.cancel(path);
            _posted.erase(path);
            _kept.erase(path);
        }
    }
    _open = category;
    for (int i = 0; i < DecorationCatalogue::itemCount(category); ++i) post(category, i);
}

void IconShelf::keep(engine::DecodeQueue::Result& result) {
    auto posted = _posted.find(result.key);
    if (posted == _posted.end()) return;  // dropped meanwhile
    Source source = std::move(posted->second);
    _posted.erase(posted);
    // A failed decode keeps nothing: the sprite loads the file itself, and logs why.
    if (!result.ok || !result.image) return;
    _kept[result.key] = Kept{std::move(source), std::move(result.image)};
}

void IconShelf::collect() {
    for (engine::DecodeQueue::Result& result : _queue.collect()) keep(result);
}

bool IconShelf::holds(int category, int index) const {
    const std::string path = DecorationCatalogue::iconFile(category, index);
    return _kept.count(path) > 0 || _posted.count(path) > 0;
}

engine::Sprite* IconShelf::iconSprite(int category, int index) {
    const std::string path = DecorationCatalogue::iconFile(category, index);
    if (path.empty()) return nullptr;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (!cache->getTextureForKey(path)) {
        if (_posted.count(path)) {
            // An icon is a small file of the game's own: a decode still under way after this
            // long is given up here, and the sprite reads the file itself.
            constexpr std::chrono::milliseconds kIconWait{500};
            engine::DecodeQueue::Result result = _queue.take(path, kIconWait);
            result.key = path;
            keep(result);
        }
        auto kept = _kept.find(path);
        if (kept != _kept.end())
            cache->addDecoded(path, *kept->second.image, kept->second.source.file, kept->second.source.contentScale);
    }
    return engine::Sprite::create(path);
}
