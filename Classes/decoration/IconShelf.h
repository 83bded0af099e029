// IconShelf: the decoration grid's icons, decoded ahead on helper threads and kept decoded while
// the decoration screen lives, so that opening a grid, the first time or again, uploads the
// icons of the cells it builds and decodes none of them.
//
// DOES: post the decodes of the first rows of every category's icons at once (the cells a grid
// builds when it opens), and of the rest of a category when its grid opens (the rows a scroll
// brings near); keep every finished decode of those first rows for the shelf's life and the
// rest only while their category is the open one (collect, every frame while busy); make an
// icon's sprite from its cached texture, else from its kept decode (uploaded then), else from
// its decode taken at once (waited for, or run here if not started), else as Sprite::create
// loads it (a picture that did not decode is decoded and logged there again).
// DOES NOT: keep textures (the screen lets an icon's texture go as before), choose which icons a
// grid shows, or decode anything but the decoration icons.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/DecodeQueue.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// Owned by the decoration screen.
class IconShelf {
public:
    /// Icons of a category whose decodes stay for the shelf's life: the rows a grid builds
    /// when it opens (three in its window, two ahead; four columns).
    static constexpr int kFirstIcons = 20;

    IconShelf() = default;
    IconShelf(const IconShelf&) = delete;
    IconShelf& operator=(const IconShelf&) = delete;

    /// Posts the decodes of the first kFirstIcons icons of every category.
    void fillAhead();
    /// The grid now shows category: the rest of its icons are decoded too, and the kept decodes
    /// past the first rows of the category it showed before go.
    void open(int category);
    /// A new autoreleased sprite of icon index of category, or null when its picture cannot be
    /// loaded (logged).
    engine::Sprite* iconSprite(int category, int index);
    /// Keeps the decodes the helpers finished.
    void collect();
    /// True while decodes are under way or queued.
    bool isBusy() const { return !_posted.empty(); }
    /// True while the decoded picture of icon index of category is kept (or on its way).
    bool holds(int category, int index) const;

private:
    struct Source {
        std::string file;
        float contentScale = 1.f;
    };
    struct Kept {
        Source source;
        std::unique_ptr<engine::Image> image;
    };
    void post(int category, int index);
    void keep(engine::DecodeQueue::Result& result);

    engine::DecodeQueue _queue;
    std::map<std::string, Source> _posted;  // by icon path: queued or under way
    std::map<std::string, Kept> _kept;      // by icon path
    int _open = 0;                          // the category whose every icon is kept (0: none)
};
