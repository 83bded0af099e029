// RenderTexture: a picture that nodes are drawn into, shown by a sprite of its own and
// saved as a file.
//
// DOES: own an RGBA8 texture (no depth) and a framebuffer of a size in pixels; between begin()
// and end(), nodes visited draw into it with the design projection, one design point per pixel,
// origin at its lower left, so nodes land where they stand on the screen; clear it to a colour;
// save it into the writable folder as PNG with alpha or JPEG (queued with the drawing, done
// when the renderer executes: at once with executeNow, else at the end of the frame; the file
// is written completely or not at all and the result reported); read it back as an image
// upright; name its texture as one it keeps for its work (TextureKeeper), shown or not.
// Everything it queues runs in order with the rest of the frame.
// DOES NOT: keep depth or stencil, resize, or survive the loss of the GL context.
#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureKeeper.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// An offscreen picture; its sprite is its child, centred on the node's position.
class RenderTexture : public Node, public TextureKeeper {
public:
    /// Told the full path and whether the file was written, when a save has been carried out.
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath, bool ok)>;

    /// A new render texture of width × height pixels (RGBA8, no depth), cleared to transparent
    /// black; null (logged) when GL refuses. A GL context must be current.
    static RenderTexture* create(int width, int height);
    /// See create.
    bool initWithWidthAndHeight(int width, int height);
    ~RenderTexture() override;

    /// Queues switching drawing to this texture; visits until end() draw into it.
    void begin();
    /// Queues clearing to colour (straight r, g, b, a in 0..1), then begin().
    void beginWithClear(float r, float g, float b, float a);
    /// Queues switching drawing back to where it was before begin().
    void end();
    /// Queues clearing the whole texture to colour (straight r, g, b, a in 0..1).
    void clear(float r, float g, float b, float a);
    /// Visits node into this texture at its place in the scene (its parent's world transform;
    /// a node without parent is drawn in its own coordinates). Call between begin() and end().
    void drawNode(Node* node);

    /// Queues writing the texture as fileName in the writable folder (an absolute path is used
    /// as it is). PNG keeps alpha when isRGBA, JPEG always drops it. Returns false at once, with
    /// a log line, when the name is unusable or no writable folder is known; otherwise the file
    /// is written when the renderer executes, and callback (if any) hears the outcome.
    bool saveToFile(const std::string& fileName, Image::Format format = Image::Format::PNG, bool isRGBA = true,
                    SaveCallback callback = nullptr);
    /// The full path saveToFile would write fileName to (empty when it would refuse).
    static std::string pathForSave(const std::string& fileName);

    /// Executes queued drawing, then reads the texture back as a new image (the caller owns
    /// one reference and releases it). Rows run top-down when flipImage (the picture upright),
    /// bottom-up otherwise. Null when the texture is gone.
    Image* newImage(bool flipImage = true);

    /// The sprite that shows the texture (a child of this node).
    Sprite* getSprite() const { return _sprite; }
    /// The texture drawn into.
    Texture2D* getTexture() const { return _texture.get(); }
    /// Width in pixels.
    int getPixelsWide() const { return _width; }
    /// Height in pixels.
    int getPixelsHigh() const { return _height; }
    /// The texture drawn into: kept for the drawing, whether or not its sprite shows.
    std::vector<Texture2D*> texturesKeptForWork() const override;

private:
    std::vector<uint8_t> readPixels(bool topDown) const;
    Renderer* renderer() const;

    RefPtr<Texture2D> _texture;
    Sprite* _sprite = nullptr;  // owned as a child
    GLuint _fbo = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
