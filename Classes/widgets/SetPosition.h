// _G_SetPosition: places a node in the design coordinates, each axis optionally measured from
// an edge of the visible area.
//
// DOES: set the node's anchor, then its position; BorderNone adds g_oOffset, BorderLeft and
// BorderBottom measure from the visible origin, BorderRight and BorderTop from the far edges.
// DOES NOT: add the node anywhere or touch its parent.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

/// Bits of an axis's border: x looks at 1, 2 and 4; y at 1, 16 and 8 (first match wins).
enum BorderType {
    BorderNone = 1,
    BorderLeft = 2,
    BorderRight = 4,
    BorderTop = 8,
    BorderBottom = 16,
};

/// Added to both coordinates by BorderNone; (0, 0) and never changed by the game.
extern engine::Vec2 g_oOffset;

/// Sets node's anchor to anchor and its position to (x, y) measured as the borders say.
void _G_SetPosition(engine::Node* node, float x, float y, const engine::Vec2& anchor, BorderType xBorder,
                    BorderType yBorder);
