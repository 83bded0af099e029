// KSSimpleAdapter: the decoration screen's cell source: one cell per icon of the open category.
//
// DOES: turn a list of ready-made icon sprites into grid cells, each icon centred on the cell
// background "UI/unit_bg@2x.png" (nominal cell 126 × 128, whatever the picture's own size); or
// make each icon as the grid asks for its cell (an icon maker), so that only the cells the grid
// builds near its window hold sprites.
// DOES NOT: load or scale the icons (the screen hands over finished sprites, or makes them), make the
// gallery's cells (GalleryAdapter does), or reuse cells: every sprite becomes the child of the
// one cell built for it, taken off the cell of an earlier layout first.
#pragma once

#include <functional>

#include "Classes/grid/KDAdapter.h"
#include "engine/base/Vector.h"

/// The grid adapter over a list of icon sprites.
class KSSimpleAdapter : public KDAdapter {
public:
    /// A new autoreleased adapter over a copy of data, or null.
    static KSSimpleAdapter* create(const engine::Vector<engine::Ref>& data);
    /// Makes the icon sprite of cell index (null: a gap) when the grid asks for the cell.
    using IconMaker = std::function<engine::Node*(int index)>;
    /// Icon cells, count of them, whose icons makeIcon makes as the grid asks for their cells.
    void setIcons(int count, const IconMaker& makeIcon);

    int getCount() override;
    bool isEmpty() override;
    /// The nominal cell width, 126.
    float getItemWidth() override;
    /// The nominal cell height, 128.
    float getItemHeight() override;
    /// The cell of element index (autoreleased), or null when the element is not a sprite.
    engine::MenuItem* getView(int index, engine::MenuItem* convertView, engine::Node* parent) override;

    /// Replaces the whole list with a copy of data.
    void setData(const engine::Vector<engine::Ref>& data);

private:
    engine::Vector<engine::Ref> m_Data;
    IconMaker m_MakeIcon;  // set for icons made on demand
    int m_IconCount = 0;
};
