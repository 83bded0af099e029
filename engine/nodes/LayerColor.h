// LayerColor: a layer filled with one colour, of the design size or a size of its own.
//
// DOES: draw its content rectangle in the node's colour and opacity (one quad of the
// renderer's white texture, so colour layers batch with each other).
// DOES NOT: draw gradients.
#pragma once

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A coloured rectangle that behaves as a layer.
class LayerColor : public Layer {
public:
    /// A transparent black layer of the design size.
    static LayerColor* create();
    /// A layer of colour (with its alpha as opacity) of the design size, or null.
    static LayerColor* create(const Color4B& colour);
    /// A layer of colour of width × height design points, or null.
    static LayerColor* create(const Color4B& colour, float width, float height);

    bool init() override;
    /// Sets colour and opacity from colour and the size to width × height.
    bool initWithColor(const Color4B& colour, float width, float height);
    /// Sets colour and opacity; the size stays the layer's (the design size).
    bool initWithColor(const Color4B& colour);

    /// The blend function; BlendFunc::ALPHA_PREMULTIPLIED unless set.
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
