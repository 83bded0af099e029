// SpriteFrame: a rectangle of a texture, the unit that sprites show and animations switch.
//
// DOES: hold a texture (retained), a rectangle of it in design points (origin at the picture's top
// left) and the file path it came from, for the tree dump.
// DOES NOT: load texture atlases or trim transparent borders.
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

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    std::string _path;
};

}  // namespace engine
