/*
 * Keeps text, box and alignment as the source and derives a size and a texture from them at
 * different times. The setters lead to markDirty, which fixes the content size at once, without a
 * box by measuring with the design-size font. updateTexture runs later, from visit or
 * getStringNumLines, and rasterises the lines at the screen's density. draw only places that
 * texture as one tinted quad, so colour and opacity stay out of the bitmap.
 */
#include "engine/ui/Label.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/render/Density.h"
#include "engine/render/RenderPaths.h"
#include "engine/render/Renderer.h"

namespace engine {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* l = new Label();
    if (l->initWithTTF(text, fontFile, fontSize, dimensions, h, v)) {
        l->autorelease();
        return l;
    }
    l->release();
    return nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlign = h;
    _vAlign = v;
    _face = std::make_unique<FontFace>();
    // A missing font does not fail the label: initialisation goes on, and hasFont then keeps
    // measuring and rasterising off.
    if (!_face->load(RenderPaths::resolveAsset(fontFile), fontSize)) {
        log("Label: font %s could not be loaded; the label stays empty", fontFile.c_str());
    }
    markDirty();
    return true;
}

void Label::markDirty() {
    _dirty = true;
    // The content size must be right at once (layout code reads it right after creation);
    // the texture itself is made when first drawn.
    if (_dimensions.width > 0 && _dimensions.height > 0) {
        setContentSize(_dimensions);
    } else if (hasFont()) {
        auto lines = _face->breakLines(_text, 0);
        int widest = 0;
        for (auto& l : lines) widest = std::max(widest, _face->measure(l));
        setContentSize(Size(static_cast<float>(widest),
                            static_cast<float>(_face->lineHeight() * static_cast<int>(lines.size()))));
    } else {
        setContentSize(Size::ZERO);
    }
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    markDirty();
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width, height);
    markDirty();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlign = h;
    _vAlign = v;
    markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
void Label::setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlign, v); }

void Label::setTextColor(const Color4B& c) {
    // No markDirty is needed: the texture is white, and draw puts the tint on the quad.
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
}

int Label::getStringNumLines() {
    // The count is known only after breaking, so a pending change is worked off here instead of at
    // the next visit.
    if (_dirty) updateTexture();
    return _lines;
}

const FontFace* Label::faceAt(float scale) {
    // Scales within 0.01 of 1 use the design face itself; updateTexture compares pointers to learn
    // which face it got.
    if (std::fabs(scale - 1.f) < 0.01f) return _face.get();
    if (!_pixelFace || std::fabs(_pixelScale - scale) > 0.001f) {
        _pixelFace = std::make_unique<FontFace>();
        _pixelScale = scale;
        // A failed load leaves no pixel face, so the design face stands in and the next update
        // tries again.
        if (!_pixelFace->load(RenderPaths::resolveAsset(_fontFile), _fontSize * scale)) _pixelFace.reset();
    }
    return _pixelFace ? _pixelFace.get() : _face.get();
}

void Label::updateTexture() {
    // Cleared before the early returns, so a label without a font or text is not rebuilt on each
    // visit.
    _dirty = false;
    _texture.reset();
    _lines = 0;
    if (!hasFont()) return;
    const bool boxed = _dimensions.width > 0 && _dimensions.height > 0;
    // Lines are broken at the design size, so layout and line count do not depend on the screen.
    const std::vector<std::string> lines =
        _face->breakLines(_text, boxed ? static_cast<int>(std::lround(_dimensions.width)) : 0);
    // Stored before the return for empty text, which still counts as one line.
    _lines = static_cast<int>(lines.size());
    if (_text.empty()) return;

    const float wanted = Density::screenScale();
    const FontFace* face = faceAt(wanted);
    // When the design face stands in, the scale must be 1, or the box and the texture's content
    // scale would not match the glyphs.
    const float scale = face == _face.get() ? 1.f : wanted;
    // Denser, the box is the design box in pixels and the lines are the design size's lines.
    const int boxW = boxed ? static_cast<int>(std::lround(_dimensions.width * scale)) : 0;
    // A 120 by 30 box at scale 2 becomes 240 by 60 pixels.
    const int boxH = boxed ? static_cast<int>(std::lround(_dimensions.height * scale)) : 0;
    TextBitmap bm = face->renderLines(lines, boxW, boxH, _hAlign, _vAlign);
    if (bm.width <= 0 || bm.height <= 0) return;
    std::vector<uint8_t> rgba(bm.coverage.size() * 4);
    for (std::size_t i = 0; i < bm.coverage.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = bm.coverage[i];
    }
    auto* tex = new Texture2D();
    if (tex->initWithData(rgba.data(), bm.width, bm.height)) {
        tex->setContentScale(scale);
        _texture = tex;
    }
    tex->release();
}

void Label::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Must come before Node::visit: draw skips a label without a texture and does not build one.
    if (_dirty) updateTexture();
    Node::visit(renderer, parentToWorld);
}

void Label::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !_texture) return;
    // In design points: a texture rasterised at the screen's pixel size is as large as the text.
    const float w = _texture->getContentSize().width;
    const float h = _texture->getContentSize().height;
    // The bitmap's top row goes to the top of the content box.
    const float top = getContentSize().height;
    const Color3B& c = getColor();
    const unsigned o = getOpacity();
    // The colour is multiplied by opacity to suit the premultiplied blend below, with 127 added to
    // round: 200 at opacity 128 gives (25600 + 127) / 255 = 100.
    Color4B colour(static_cast<uint8_t>((c.r * o + 127) / 255), static_cast<uint8_t>((c.g * o + 127) / 255),
                   static_cast<uint8_t>((c.b * o + 127) / 255), static_cast<uint8_t>(o));
    Vec2 bl = nodeToWorld.apply(Vec2(0, top - h)), br = nodeToWorld.apply(Vec2(w, top - h));
    Vec2 tl = nodeToWorld.apply(Vec2(0, top)), tr = nodeToWorld.apply(Vec2(w, top));
    Quad q;
    // Bitmap rows run top-down, so the last texture coordinate is 1 at the bottom corners and 0 at
    // the top.
    q.bl = {bl.x, bl.y, colour, 0.f, 1.f};
    q.br = {br.x, br.y, colour, 1.f, 1.f};
    q.tl = {tl.x, tl.y, colour, 0.f, 0.f};
    q.tr = {tr.x, tr.y, colour, 1.f, 0.f};
    renderer->addQuad(q, _texture.get(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
}

void Label::describeExtra(std::string& out) const { out += " text=" + jsonQuote(_text); }

}  // namespace engine
