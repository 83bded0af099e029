#include "engine/ui/Label.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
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
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
}

int Label::getStringNumLines() {
    if (_dirty) updateTexture();
    return _lines;
}

void Label::updateTexture() {
    _dirty = false;
    _texture.reset();
    _lines = 0;
    if (!hasFont()) return;
    bool boxed = _dimensions.width > 0 && _dimensions.height > 0;
    TextBitmap bm = _face->render(_text, boxed ? static_cast<int>(std::lround(_dimensions.width)) : 0,
                                  boxed ? static_cast<int>(std::lround(_dimensions.height)) : 0, _hAlign, _vAlign);
    _lines = static_cast<int>(bm.lines.size());
    if (bm.width <= 0 || bm.height <= 0 || _text.empty()) return;
    std::vector<uint8_t> rgba(bm.coverage.size() * 4);
    for (std::size_t i = 0; i < bm.coverage.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = bm.coverage[i];
    }
    auto* tex = new Texture2D();
    if (tex->initWithData(rgba.data(), bm.width, bm.height)) _texture = tex;
    tex->release();
}

void Label::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (_dirty) updateTexture();
    Node::visit(renderer, parentToWorld);
}

void Label::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !_texture) return;
    const float w = static_cast<float>(_texture->getPixelsWide());
    const float h = static_cast<float>(_texture->getPixelsHigh());
    // The bitmap's top row goes to the top of the content box.
    const float top = getContentSize().height;
    const Color3B& c = getColor();
    const unsigned o = getOpacity();
    Color4B colour(static_cast<uint8_t>((c.r * o + 127) / 255), static_cast<uint8_t>((c.g * o + 127) / 255),
                   static_cast<uint8_t>((c.b * o + 127) / 255), static_cast<uint8_t>(o));
    Vec2 bl = nodeToWorld.apply(Vec2(0, top - h)), br = nodeToWorld.apply(Vec2(w, top - h));
    Vec2 tl = nodeToWorld.apply(Vec2(0, top)), tr = nodeToWorld.apply(Vec2(w, top));
    Quad q;
    q.bl = {bl.x, bl.y, colour, 0.f, 1.f};
    q.br = {br.x, br.y, colour, 1.f, 1.f};
    q.tl = {tl.x, tl.y, colour, 0.f, 0.f};
    q.tr = {tr.x, tr.y, colour, 1.f, 0.f};
    renderer->addQuad(q, _texture.get(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
}

void Label::describeExtra(std::string& out) const {
    // JSON string escaping, so that the dump stays one line and machine-readable.
    out += " text=\"";
    for (unsigned char ch : _text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    out += "\"";
}

}  // namespace engine
