/*
 * Turns a picture path into a sprite frame, at best one cut from a page shared with other
 * pictures. A request is resolved to a full path and looked up; on a miss the cache decodes the
 * picture, its transparent border is trimmed, and the rest goes on a page of the same density, or
 * the picture gets its own texture. The picture map holds one reference to each frame, so a count
 * of one means that nobody else uses it. Entries point at their page, and a page lives while an
 * entry names it, so entries are erased before pages are swept.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

#include "engine/render/AtlasPage.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
bool g_packing = true;

// The part of the picture worth keeping: every texel not wholly transparent, and one wholly
// transparent texel around them where the picture has one, so that filtering at the part's edge
// blends towards nothing as it does in the whole picture. A picture with nothing to show keeps
// one texel.
AtlasPage::Place shownPart(const Image& image) {
    const int w = image.getWidth(), h = image.getHeight();
    const uint8_t* px = image.getData();
    // The bounds start inside out, so the first visible texel sets all four, and right stays -1
    // only when no texel has any alpha.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        // Four bytes a texel, alpha last. Widening y first keeps the offset of a large picture
        // from overflowing int.
        const uint8_t* row = px + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    // The border is clamped to the picture: with a width of 10 and visible columns 0 to 3, left
    // stays 0, right becomes 4 and the part is 5 wide.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(w - 1, right + 1);
    bottom = std::min(h - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}
}  // namespace

void TextureAtlas::setPackingEnabled(bool on) { g_packing = on; }

bool TextureAtlas::isPackingEnabled() { return g_packing; }

TextureAtlas::TextureAtlas(TextureCache* cache, std::string name) : _cache(cache), _name(std::move(name)) {}

TextureAtlas::~TextureAtlas() { clear(); }

Texture2D* TextureAtlas::pageTexture(std::size_t i) const { return i < _pages.size() ? _pages[i]->getTexture() : nullptr; }

SpriteFrame* TextureAtlas::ownTextureFrame(const std::string& path) {
    Texture2D* texture = _cache->addImage(path);
    if (!texture) return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

// Expects page to come in null and sets it once a page takes the picture; that null is also how
// the end of the search is told from a hit.
SpriteFrame* TextureAtlas::placeOnPage(const Image& image, const std::string& file, float contentScale, AtlasPage*& page) {
    const int maxSide = std::min(kMaxPageSide, Texture2D::maxSide());
    const AtlasPage::Place part = shownPart(image);
    AtlasPage::Place where;
    // The newest page of the density first: the older ones were full for something already.
    for (auto it = _pages.rbegin(); it != _pages.rend(); ++it) {
        // The density is compared before place is tried, because one content scale applies to the
        // whole page texture.
        if ((*it)->getContentScale() != contentScale || !(*it)->place(image, part, where)) continue;
        page = it->get();
        break;
    }
    if (!page) {
        auto fresh = std::make_unique<AtlasPage>(contentScale, maxSide);
        // If even an empty page refuses the picture, the new page is discarded before it joins the
        // list, and null sends frameFor to a texture of its own.
        if (!fresh->place(image, part, where)) return nullptr;
        page = fresh.get();
        _pages.push_back(std::move(fresh));
    }
    const float s = contentScale;
    // Pages count in texels and frames in points: at scale 2, a place at x 100 that is 50 wide
    // becomes x 50, width 25.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(page->getTexture(), Rect(where.x / s, where.y / s, where.width / s, where.height / s));
    if (!frame) return nullptr;
    frame->setSourceFile(file);
    // The trim records where the part lay in the picture and the picture's full size, also in
    // points: at scale 3, a part starting 30 texels into a 300 wide picture gives offset 10 and
    // width 100.
    frame->setTrim(Vec2(part.x / s, part.y / s), Size(image.getWidth() / s, image.getHeight() / s));
    return frame;
}

SpriteFrame* TextureAtlas::frameFor(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string key = _cache->fullPathFor(path);
    auto found = _pictures.find(key);
    // Paths that resolve to the same file share one entry, whose frame keeps the path of the first
    // request.
    if (found != _pictures.end()) return found->second.frame.get();
    Picture picture;
    SpriteFrame* frame = nullptr;
    if (g_packing) {
        Image image;
        std::string file;
        float contentScale = 1.f;
        // A failed decode leaves no entry behind, so a later request tries again.
        if (!_cache->decodeAtDensity(path, image, file, contentScale)) return nullptr;
        frame = placeOnPage(image, file, contentScale, picture.page);
    }
    // Packing off, or a picture no page takes: a texture of its own, as without an atlas.
    if (!frame) frame = ownTextureFrame(path);
    if (!frame) return nullptr;
    frame->setPath(path);
    picture.frame = frame;
    _pictures.emplace(key, std::move(picture));
    return frame;
}

bool TextureAtlas::holds(const std::string& path) const { return _pictures.count(_cache->fullPathFor(path)) > 0; }

void TextureAtlas::letGo(const std::string& path) {
    auto it = _pictures.find(_cache->fullPathFor(path));
    if (it == _pictures.end() || it->second.frame->getReferenceCount() > 1) return;
    _pictures.erase(it);
    dropEmptyPages();
}

void TextureAtlas::forgetKey(const std::string& key) {
    // Frames still shown survive through their holders' references; the pages are swept only if an
    // entry was really erased.
    if (_pictures.erase(key)) dropEmptyPages();
}

void TextureAtlas::removeUnused() {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (it->second.frame->getReferenceCount() == 1) it = _pictures.erase(it);
        else ++it;
    }
    dropEmptyPages();
}

void TextureAtlas::clear() {
    _pictures.clear();
    _pages.clear();
}

void TextureAtlas::dropEmptyPages() {
    _pages.erase(std::remove_if(_pages.begin(), _pages.end(),
                                [this](const std::unique_ptr<AtlasPage>& page) {
                                    // Pictures with a texture of their own have a null page and so
                                    // keep no page alive.
                                    return std::none_of(_pictures.begin(), _pictures.end(), [&](const auto& entry) {
                                        return entry.second.page == page.get();
                                    });
                                }),
                 _pages.end());
}

}  // namespace engine
