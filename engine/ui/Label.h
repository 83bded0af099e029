// Label: a line or a box of TrueType text in the scene graph.
//
// DOES: show text in a font file at a size, white unless coloured (the node's colour and
// opacity); without a box it is as large as its text, with a box it wraps words to the box
// width and places the lines by horizontal (left, centre, right) and vertical (top, centre,
// bottom) alignment, cutting off what does not fit; re-rasterise only when text, font, box or
// alignment change. A font file that cannot be loaded gives a log line and an empty label.
// Sizes and line breaks are measured at the font size in design points; the text itself is
// rasterised at the screen's pixel size (Density), so it stays sharp on dense screens.
// DOES NOT: mix fonts or colours within one label, or draw outlines and shadows.
#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontFace.h"

namespace engine {

/// TrueType text; the anchor defaults to the middle.
class Label : public Node {
public:
    /// A label of text in the font at fontFile (a relative asset path or a full path) of
    /// fontSize pixels; dimensions zero means no box. Returns the label even when the font
    /// cannot be loaded (then empty, logged); null only when the node cannot be made.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// See createWithTTF.
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);

    /// Changes the text (UTF-8).
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Sets the box (zero: no box, the label fits its text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    /// Sets both alignments.
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    /// The colour of the text with alpha as opacity (the node's colour and opacity).
    void setTextColor(const Color4B& colour);
    /// Number of lines the text is broken into.
    int getStringNumLines();
    /// True when the font was loaded.
    bool hasFont() const { return _face && _face->isLoaded(); }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    void describeExtra(std::string& out) const override;

    Label();
    ~Label() override;

private:
    void markDirty();
    void updateTexture();
    /// The face that rasterises at scale pixels per point (the design face at scale 1).
    const FontFace* faceAt(float scale);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 0.f;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    std::unique_ptr<FontFace> _face;
    std::unique_ptr<FontFace> _pixelFace;  ///< the font at the screen's pixel size, when not 1
    float _pixelScale = 1.f;               ///< the scale _pixelFace was loaded for
    RefPtr<Texture2D> _texture;
    int _lines = 0;
    bool _dirty = true;
};

}  // namespace engine
