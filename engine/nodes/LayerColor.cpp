/*
 * Fills a layer's content rectangle with one colour. Creation ends in initWithColor, which splits
 * the colour into the node's colour and opacity; draw reads both again and joins them into the
 * vertex colour.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& colour) {
    using InitWithColour = bool (LayerColor::*)(const Color4B&);
    // The cast picks one of the two initWithColor overloads; the bare name would be ambiguous as a
    // template argument.
    return createAutoreleased<LayerColor>(static_cast<InitWithColour>(&LayerColor::initWithColor), colour);
}

LayerColor* LayerColor::create(const Color4B& colour, float width, float height) {
    using InitWithSize = bool (LayerColor::*)(const Color4B&, float, float);
    return createAutoreleased<LayerColor>(static_cast<InitWithSize>(&LayerColor::initWithColor), colour, width, height);
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& colour) {
    if (!Layer::init()) return false;
    setColor(Color3B(colour.r, colour.g, colour.b));
    setOpacity(colour.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& colour, float width, float height) {
    if (!initWithColor(colour)) return false;
    // Set last, because the base initialisation above gives the layer the design size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    if (!renderer || s.width <= 0 || s.height <= 0) return;
    const Color3B& c = getColor();
    const unsigned o = getOpacity();
    // Premultiplied, as the default blend function expects. Adding 127 rounds to the nearest
    // value: 200 at opacity 128 gives (25600 + 127) / 255 = 100.
    Color4B colour(static_cast<uint8_t>((c.r * o + 127) / 255), static_cast<uint8_t>((c.g * o + 127) / 255),
                   static_cast<uint8_t>((c.b * o + 127) / 255), static_cast<uint8_t>(o));
    Vec2 bl = nodeToWorld.apply(Vec2(0, 0)), br = nodeToWorld.apply(Vec2(s.width, 0));
    Vec2 tl = nodeToWorld.apply(Vec2(0, s.height)), tr = nodeToWorld.apply(Vec2(s.width, s.height));
    Quad q;
    q.bl = {bl.x, bl.y, colour, 0.f, 1.f};
    q.br = {br.x, br.y, colour, 1.f, 1.f};
    q.tl = {tl.x, tl.y, colour, 0.f, 0.f};
    q.tr = {tr.x, tr.y, colour, 1.f, 0.f};
    renderer->addQuad(q, renderer->getWhiteTexture(), nullptr, _blend);
}

}  // namespace engine
