/*
 * Turns a coordinate pair into a node's position, resolving each axis on its own against the
 * visible area as it is at the call.
 */
#include "Classes/widgets/SetPosition.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

engine::Vec2 g_oOffset(0.f, 0.f);

namespace {

// Right distances count inward: with origin 0 and width 1136, x = 20 gives 1116. With none of the
// three bits set, x passes through without g_oOffset.
float placeX(float x, int border, float originX, float width) {
    if (border & BorderNone) return x + g_oOffset.x;
    if (border & BorderLeft) return originX + x;
    if (border & BorderRight) return originX + width - x;
    return x;
}

float placeY(float y, int border, float originY, float height) {
    if (border & BorderNone) return y + g_oOffset.y;
    if (border & BorderBottom) return originY + y;
    if (border & BorderTop) return originY + height - y;
    return y;
}

}  // namespace

void _G_SetPosition(engine::Node* node, float x, float y, const engine::Vec2& anchor, BorderType xBorder,
                    BorderType yBorder) {
    if (!node) {
        // A picture that failed to load reaches here as null; the screen goes on without it.
        engine::log("_G_SetPosition: no node to place at (%.1f, %.1f)", x, y);
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    node->setAnchorPoint(anchor);
    // Nothing is converted to the parent's space, so the edge borders fit only a parent whose
    // coordinates match the visible area's.
    node->setPosition(placeX(x, xBorder, origin.x, visible.width), placeY(y, yBorder, origin.y, visible.height));
}
