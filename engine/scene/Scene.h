// Scene: the root of a node tree that the director runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A root node the size of the design area; it ignores its anchor point for positioning.
class Scene : public Node {
public:
    /// A new autoreleased scene, or null.
    static Scene* create();
    bool init() override;
    /// Plain defaults; use create() (two-phase creation).
    Scene() = default;
};

}  // namespace engine
