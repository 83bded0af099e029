// KDAdapter: where a grid view gets its cells from.
//
// DOES: tell how many cells there are, their nominal size (which sizes the scrolled content)
// and build the menu item of one cell on request.
// DOES NOT: place cells or keep them; the grid view lays them out and owns them once built.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

/// The cell source of a KDGridView; reference counted, retained by the grid that uses it.
class KDAdapter : public engine::Ref {
public:
    ~KDAdapter() override;
    /// Number of cells.
    virtual int getCount() = 0;
    /// True when there is no cell.
    virtual bool isEmpty() = 0;
    /// Nominal cell width in design points, used for the content width.
    virtual float getItemWidth() = 0;
    /// Nominal cell height in design points, used for the content height.
    virtual float getItemHeight() = 0;
    /// The cell for index, autoreleased, or null for a gap. convertView is an item offered for
    /// reuse (the grid always passes null); parent is the node the cell will live in.
    virtual engine::MenuItem* getView(int index, engine::MenuItem* convertView, engine::Node* parent) = 0;

protected:
    /// Takes a cell's content (an icon, a thumbnail) off the cell an earlier layout gave it, so
    /// that a new cell can hold it.
    static void takeOffEarlierCell(engine::Node* content);
};
