// TextureAtlas: pictures that are drawn one after another, packed into shared texture pages as
// they are first asked for, so that their quads share a texture and join one draw call.
//
// DOES: load a picture as the texture cache would (a relative path at the screen's density, a
// full path as it is) and place the part of it that is not transparent on a page of its density
// (AtlasPage), handing out a trimmed frame of that page that keeps the whole picture's size and
// shows the same pixels its own texture would; give a picture too large for any
// page a texture of its own (through the texture cache); forget a picture nothing shows when
// asked, and drop a page once nothing on it is left; with packing switched off (benchmarks and
// tests compare against it), hand out frames of the pictures' own textures.
// Pages grow with what is placed on them, so that a few pictures cost a small page, not the
// texture memory of every picture the atlas might one day hold.
// DOES NOT: reuse the room of a forgotten picture while its page lives, or decode ahead.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class AtlasPage;
class Image;
class Texture2D;
class TextureCache;

/// A named set of pages; made and owned by the texture cache (TextureCache::atlas).
class TextureAtlas : public Ref {
public:
    /// Pages never grow past this many texels a side (nor past what GL takes): a larger page
    /// would cost a phone 64 MiB or more at once.
    static constexpr int kMaxPageSide = 4096;

    /// Packing on (the default) or off for every atlas: off, frameFor hands out frames of the
    /// pictures' own textures, as if there were no atlas. Pictures already placed stay.
    static void setPackingEnabled(bool on);
    /// True while packing is on.
    static bool isPackingEnabled();

    /// An empty atlas whose pictures are loaded through cache (not retained: it owns the atlas).
    TextureAtlas(TextureCache* cache, std::string name);
    ~TextureAtlas() override;

    /// The frame of the picture at path, placed on a page at its first request; null (logged
    /// by the decoder) when it cannot be loaded. The frame's path is path as given; its source
    /// file, the file the pixels came from. Not retained for the caller.
    SpriteFrame* frameFor(const std::string& path);
    /// Forgets the picture at path when nothing but the atlas holds its frame.
    void letGo(const std::string& path);
    /// Forgets the picture under the full path key, whoever shows it (the file was written).
    void forgetKey(const std::string& key);
    /// Forgets every picture nothing but the atlas holds, and the pages left without one.
    void removeUnused();
    /// Forgets every picture and page.
    void clear();

    /// The atlas's name.
    const std::string& getName() const { return _name; }
    /// True while the picture at path is held (on a page or in a texture of its own).
    bool holds(const std::string& path) const;
    /// Number of pictures held (on pages or in textures of their own).
    std::size_t pictureCount() const { return _pictures.size(); }
    /// Number of pages.
    std::size_t pageCount() const { return _pages.size(); }
    /// The texture of page i (i < pageCount()).
    Texture2D* pageTexture(std::size_t i) const;

private:
    struct Picture {
        RefPtr<SpriteFrame> frame;
        AtlasPage* page = nullptr;  // null: a texture of its own
    };
    /// Places the decoded picture of file on a page of contentScale, or returns null.
    SpriteFrame* placeOnPage(const Image& image, const std::string& file, float contentScale, AtlasPage*& page);
    /// A frame of the picture's own texture, or null.
    SpriteFrame* ownTextureFrame(const std::string& path);
    /// Drops the pages no picture is left on.
    void dropEmptyPages();

    TextureCache* _cache;
    std::string _name;
    std::map<std::string, Picture> _pictures;  // by full path
    std::vector<std::unique_ptr<AtlasPage>> _pages;
};

}  // namespace engine
