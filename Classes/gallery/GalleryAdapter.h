// GalleryAdapter: the favourites gallery's cell source: one cell per favourite.
//
// DOES: make each cell when the grid asks for it: a white cell of a quarter of the screen's
// width and a fifth of its height with the favourite's thumbnail centred on it (made then by the
// gallery's thumbnail maker, so that a gallery of thousands holds sprites only for the cells the
// grid builds near its window), and while the gallery is in delete mode a delete mark in its
// top-right corner (the mark's tag is the cell's index into the paths); run the gallery's delete
// call after a mark has deleted its picture.
// DOES NOT: load or decode thumbnails (the maker hands them over), or reuse cells.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/grid/KDAdapter.h"
#include "engine/base/Geometry.h"

/// The grid adapter over the favourites' paths.
class GalleryAdapter : public KDAdapter {
public:
    /// The tag a gallery thumbnail carries (as the node tree shows it).
    static constexpr int kThumbnailTag = 169;
    /// A cell's share of the visible width and height: four cells across, five rows a screen.
    static constexpr float kCellShareX = 1.f / 4.f;
    static constexpr float kCellShareY = 1.f / 5.f;
    /// A thumbnail's share of the visible width and height: inside its cell with a margin.
    static constexpr float kThumbnailShareX = 0.24f;
    static constexpr float kThumbnailShareY = 0.19f;
    /// The size of a cell on a screen whose visible size is visible.
    static engine::Size cellSize(const engine::Size& visible) {
        return engine::Size(visible.width * kCellShareX, visible.height * kCellShareY);
    }
    /// Makes the thumbnail sprite of cell index (null: a gap) when the grid asks for the cell.
    using ThumbnailMaker = std::function<engine::Node*(int index)>;

    /// A new autoreleased adapter of one cell per path, whose thumbnails makeThumbnail makes on
    /// demand; null when it cannot be made.
    static GalleryAdapter* create(const std::vector<std::string>& paths, const ThumbnailMaker& makeThumbnail);

    int getCount() override;
    bool isEmpty() override;
    /// The visible width / 4.
    float getItemWidth() override;
    /// The visible height / 5.
    float getItemHeight() override;
    /// The cell of favourite index (autoreleased), or null for a gap.
    engine::MenuItem* getView(int index, engine::MenuItem* convertView, engine::Node* parent) override;

    /// What runs after a delete mark has deleted its picture (the gallery rebuilds itself).
    void adapterDeleteCall(const std::function<void()>& call) { m_DeleteCall = call; }

    /// Takes the visible screen size; use create().
    GalleryAdapter();

private:
    /// Adds the delete mark of cell index to cell, whose size is size.
    void addDeleteMark(engine::Node* cell, const engine::Size& size, int index);

    std::vector<std::string> m_Paths;
    engine::Size m_ScreenSize;
    ThumbnailMaker m_MakeThumbnail;
    std::function<void()> m_DeleteCall;
};
