// KSSimpleAdapter: the cell source of both grids of the game.
//
// DOES: turn a list of ready-made sprites into grid cells, choosing the kind of cell by the tag
// of the first sprite: decoration icons centred on the cell background "UI/unit_bg@2x.png"
// (nominal cell 126 × 128), or gallery thumbnails (tag 169) centred on white cells of a quarter
// of the screen's width and a fifth of its height, each with a delete mark while the gallery is
// in delete mode (the mark's tag is the cell's index); run the gallery's delete call after a
// mark has deleted its picture. The gallery's thumbnails and the decoration icons can instead be
// made as their cells are asked for (a thumbnail or icon maker), so that only the cells the grid
// builds near its window hold sprites.
// DOES NOT: load or scale the pictures (the screens hand over finished sprites, or make them) or
// reuse cells: every sprite becomes the child of the one cell built for it, taken off the cell
// of an earlier layout first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KDAdapter.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"

/// The grid adapter over a list of sprites (and, for the gallery, their picture paths).
class KSSimpleAdapter : public KDAdapter {
public:
    /// Tag that marks a gallery thumbnail.
    static constexpr int kGalleryTag = 169;

    /// A new autoreleased adapter over a copy of data, without paths, or null.
    static KSSimpleAdapter* create(const engine::Vector<engine::Ref>& data);
    /// The same with a copy of the picture paths, in cell order (the gallery).
    static KSSimpleAdapter* create(const engine::Vector<engine::Ref>& data, const std::vector<std::string>& paths);
    /// Makes the thumbnail sprite of cell index (null: a gap) when the grid asks for the cell.
    using ThumbnailMaker = std::function<engine::Node*(int index)>;
    /// A gallery adapter of one cell per path, whose thumbnails makeThumbnail makes on demand.
    static KSSimpleAdapter* createGallery(const std::vector<std::string>& paths, const ThumbnailMaker& makeThumbnail);
    /// Makes the icon sprite of cell index (null: a gap) when the grid asks for the cell.
    using IconMaker = std::function<engine::Node*(int index)>;
    /// Icon cells, count of them, whose icons makeIcon makes as the grid asks for their cells.
    void setIcons(int count, const IconMaker& makeIcon);

    int getCount() override;
    bool isEmpty() override;
    /// Screen width / 4 for thumbnails, else 126.
    float getItemWidth() override;
    /// Screen height / 5 for thumbnails, else 128.
    float getItemHeight() override;
    /// The cell of element index (autoreleased), or null when the element is not a sprite.
    engine::MenuItem* getView(int index, engine::MenuItem* convertView, engine::Node* parent) override;

    /// Replaces the whole list with a copy of data.
    void setData(const engine::Vector<engine::Ref>& data);
    /// What runs after a delete mark has deleted its picture (the gallery rebuilds itself).
    void adapterDeleteCall(const std::function<void()>& call) { m_DeleteCall = call; }

    /// Takes the visible screen size; use create().
    KSSimpleAdapter();

private:
    bool isGallery();
    engine::MenuItem* makeThumbnailCell(engine::Node* thumbnail, int index);
    engine::MenuItem* makeIconCell(engine::Node* icon);
    /// Takes a sprite off the cell an earlier layout gave it, so that the new cell can hold it.
    static void takeOffEarlierCell(engine::Node* sprite);

    engine::Vector<engine::Ref> m_Data;
    std::vector<std::string> m_Paths;
    engine::Size m_ScreenSize;
    ThumbnailMaker m_MakeThumbnail;  // set for a gallery whose thumbnails are made on demand
    IconMaker m_MakeIcon;            // set for icons made on demand
    int m_IconCount = 0;
    std::function<void()> m_DeleteCall;
};
