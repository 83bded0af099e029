#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

namespace {
LayerColor* make(const Color4B& colour, const Size* size) {
    auto* l = new LayerColor();
    bool ok = size ? l->initWithColor(colour, size->width, size->height) : l->initWithColor(colour);
    if (ok) {
        l->autorelease();
        return l;
    }
    l->release();
    return nullptr;
}
}  // namespace

LayerColor* LayerColor::create() { return make(Color4B::TRANSPARENT_BLACK, nullptr); }
LayerColor* LayerColor::create(const Color4B& colour) { return make(colour, nullptr); }
LayerColor* LayerColor::create(const Color4B& colour, float width, float height) {
    Size s(width, height);
    return make(colour, &s);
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
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    if (!renderer || s.width <= 0 || s.height <= 0) return;
    const Color3B& c = getColor();
    const unsigned o = getOpacity();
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
