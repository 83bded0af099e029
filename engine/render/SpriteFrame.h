// SpriteFrame: a rectangle of a texture, the unit that sprites show and animations switch.
//
// DOES: hold a texture (retained), a rectangle of it in design points (origin at the picture's top
// left), the file path it came from, for the tree dump, and, for a picture packed into an atlas
// page, the file its pixels were read from.
// A frame may be trimmed: its rectangle then holds only the part of the picture that is not
// transparent, and the frame tells where that part lies in the whole picture, so that a sprite
// keeps the whole picture's size and draws the part at its place.
// DOES NOT: pack or trim pictures (TextureAtlas does).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A texture and a rectangle of it.
class SpriteFrame : public Ref {
public:
    /// A frame of the whole picture at path (through the texture cache), or null (logged).
    static SpriteFrame* create(const std::string& path);
    /// A frame of rect (design points, origin top-left) of the picture at path, or null.
    static SpriteFrame* create(const std::string& path, const Rect& rect);
    /// A frame of rect of texture (retained), or null when texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

    /// The texture.
    Texture2D* getTexture() const { return _texture.get(); }
    /// The rectangle in design points, origin at the picture's top left.
    const Rect& getRect() const { return _rect; }
    /// The path the picture was asked for (as given), or empty.
    const std::string& getPath() const { return _path; }
    /// Records the path the picture was asked for (for frames made from a sprite's texture).
    void setPath(const std::string& path) { _path = path; }
    /// The file the rectangle's pixels were read from (the density copy), when the texture holds
    /// more than this picture; empty: the texture's own file.
    const std::string& getSourceFile() const { return _sourceFile; }
    /// Records the file the rectangle's pixels were read from.
    void setSourceFile(const std::string& file) { _sourceFile = file; }
    /// Makes the frame a trimmed one: its rectangle is the part of a picture of originalSize
    /// points whose top-left corner lies offset points right of and below the picture's.
    void setTrim(const Vec2& offset, const Size& originalSize);
    /// True when the frame is trimmed.
    bool isTrimmed() const { return _trimmed; }
    /// Where the rectangle lies in the whole picture (points from its top left); zero untrimmed.
    const Vec2& getTrimOffset() const { return _trimOffset; }
    /// The whole picture's size in points: the rectangle's when untrimmed.
    Size getOriginalSize() const { return _trimmed ? _originalSize : _rect.size; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    std::string _path;
    std::string _sourceFile;
    bool _trimmed = false;
    Vec2 _trimOffset;
    Size _originalSize;
};

}  // namespace engine
