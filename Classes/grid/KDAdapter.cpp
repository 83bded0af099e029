#include "Classes/grid/KDAdapter.h"

#include "engine/scene/Node.h"

KDAdapter::~KDAdapter() = default;

void KDAdapter::takeOffEarlierCell(engine::Node* content) {
    // The cells of an earlier layout are freed only when the frame ends; a layout again within
    // the same frame finds the content still on its old cell, which no longer shows anywhere.
    if (content->getParent()) content->removeFromParentAndCleanup(false);
}
