// BaseLayer: the bottom layer of several screens, showing the default background centred on
// the visible area.
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"

class BaseLayer : public engine::Layer {
public:
    /// A new autoreleased layer with the default background, or null.
    ENGINE_CREATE_FUNC(BaseLayer)
    bool init() override;
};
