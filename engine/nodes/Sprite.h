// Sprite: a node that shows a rectangle of a texture, tinted, with a blend function and,
// when asked, a program of its own.
//
// DOES: load its picture through the texture cache (by the path as the game gives it, which
// the tree dump reports as image=PATH), or from a page of a named atlas (TextureAtlas) where
// pictures drawn one after another should share a texture; show a frame rectangle; tint by the node's colour and
// opacity; draw one quad per visit through the renderer (premultiplied colour, see
// BlendFunc.h); switch frames for frame animations, and name the textures the animations
// running on it will show (for memory reports).
// DOES NOT: batch by itself (the renderer merges consecutive quads), or cascade colour.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/AnimationFrameTarget.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A textured quad in the scene graph; the anchor defaults to the middle.
class Sprite : public Node, public AnimationFrameTarget {
public:
    /// An empty sprite (no texture, size zero; draws nothing until given a texture).
    static Sprite* create();
    /// A sprite of the whole picture at path, or null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& path);
    /// A sprite of rect (design points, origin top-left) of the picture at path, or null.
    static Sprite* create(const std::string& path, const Rect& rect);
    /// A sprite of the centred part, part (design points) large, of the picture at path: a
    /// picture larger than the screen (a background) of which the screen shows only the middle
    /// decodes and keeps just that (see TextureCache::addImageCentre). Its content size is the
    /// part's, give or take a pixel, so placed at the picture's centre it shows what the whole
    /// picture would. Null (logged) when the picture cannot be loaded.
    static Sprite* createCentredPart(const std::string& path, const Size& part);
    /// A sprite of the whole texture, or null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    /// A sprite of rect of texture, or null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A sprite showing frame, or null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite of the whole picture at path, placed on a page of the atlas named atlas (made
    /// on first use; see TextureCache::atlas), or null (logged) when it cannot be loaded.
    static Sprite* createInAtlas(const std::string& atlas, const std::string& path);

    bool init() override;
    /// Loads the picture at path; false (logged by the decoder) when it cannot.
    bool initWithFile(const std::string& path);
    /// Shows rect of texture (retained); false for a null texture.
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    /// Shows the picture at path from a page of the atlas named atlas; false when it cannot.
    bool initInAtlas(const std::string& atlas, const std::string& path);

    /// Shows the whole of texture (retained); null leaves the sprite empty.
    void setTexture(Texture2D* texture);
    /// Loads the picture at path and shows all of it; keeps the old picture when it fails.
    void setTexture(const std::string& path);
    /// The texture shown, or null.
    Texture2D* getTexture() const { return _texture.get(); }
    /// Shows rect (design points, origin at the picture's top left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    /// The rectangle shown.
    const Rect& getTextureRect() const { return _rect; }
    /// Shows frame's texture and rectangle; the content size becomes the frame's whole picture's
    /// (a trimmed frame's part is drawn at its place in it).
    void setSpriteFrame(SpriteFrame* frame);
    /// A frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;

    /// The blend function; BlendFunc::ALPHA_PREMULTIPLIED unless set.
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// Draws with program from now on (a fresh uniform state is made for this sprite).
    void setGLProgram(GLProgram* program);
    /// Draws with state (retained); null returns to the standard program.
    void setGLProgramState(GLProgramState* state);
    /// The program drawn with (the standard sprite program unless set).
    GLProgram* getGLProgram() const;
    /// This sprite's uniform state; made on first request, on the current program.
    GLProgramState* getGLProgramState();

    /// Mirrors the picture left-right.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    /// Mirrors the picture top-bottom.
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    /// The path the picture was created from, as given (empty when made from a texture).
    const std::string& getFilePath() const { return _filePath; }
    /// The file whose pixels the sprite shows: its picture's own file when it came from an
    /// atlas page, else its texture's (empty when the texture came from no file).
    std::string getPictureFile() const;
    /// Names the picture of a texture handed over directly (a picture made from a file, say
    /// PATH#thumbnail), so that the tree dump tells what the sprite shows; kept until the next
    /// texture is set.
    void setFilePath(const std::string& path) { _filePath = path; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    void describeExtra(std::string& out) const override;

    /// Frame animation: shows a SpriteFrame, or the picture at a path given as engine::String.
    void showAnimationFrame(Ref* frame) override;
    Ref* currentAnimationFrame() const override;
    /// The textures that the frame animations running on this sprite have still to show (the
    /// sprite frames' textures; a frame given as a path counts when its picture is loaded), each
    /// once, not retained: what a screen's animations hold beyond the picture shown now.
    std::vector<Texture2D*> getAnimationTextures() const;

    Sprite();

protected:
    RefPtr<Texture2D> _texture;
    RefPtr<GLProgramState> _programState;
    Rect _rect;
    // Where a trimmed frame's rectangle lies in the whole picture: points from its bottom-left
    // corner (node space); zero for an untrimmed picture.
    Vec2 _trimOffset;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _flippedX = false;
    bool _flippedY = false;
    std::string _filePath;
    mutable RefPtr<SpriteFrame> _currentFrame;
};

}  // namespace engine
