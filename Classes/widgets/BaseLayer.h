// BaseLayer: the bottom layer of several screens, showing the default background centred on
// the visible area.
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class BaseLayer : public engine::Layer {
public:
    /// The picture the layer shows, centred on the visible area.
    static const char* const kDefaultBackground;

    /// A new autoreleased layer with the default background, or null.
    ENGINE_CREATE_FUNC(BaseLayer)
    bool init() override;
    /// Shows the default background, or lets it go (a picture that covers it is shown instead):
    /// its texture is freed when nothing else shows it.
    void showDefault(bool shown);

private:
    engine::Sprite* _default = nullptr;  // a child while shown
};
