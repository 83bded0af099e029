// ScribbleNode: a canvas to paint into with a brush and a target picture (see Scribble).
//
// DOES: own the canvas (a render texture, its picture centred on the node's position), a cache
// of target pictures by path (a path used for the first time is placed at the canvas centre,
// a cached one keeps its place) and one painter; choose brushes by path or texture and type;
// stamp points, segments and lists of points given in world coordinates; clear the canvas;
// forget a cached target on request (a picture copied in once and never painted from again).
// DOES NOT: take touches (ScribbleTouchNode does) or forget targets by itself before it goes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/TextureKeeper.h"
#include "engine/scene/Node.h"
#include "Classes/scribble/Scribble.h"

namespace engine {
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

class ScribbleNode : public engine::Node, public engine::TextureKeeper {
public:
    /// A new autoreleased node with a canvas of size (whole pixels), or null when the canvas
    /// or the painter cannot be made. A GL context must be current.
    static ScribbleNode* create(const engine::Size& size);
    /// Sets up the painter and makes the canvas (width and height cut to whole pixels) as the
    /// node's only child at its origin. False when GL refuses the canvas.
    virtual bool initWithSize(const engine::Size& size);
    /// Releases the canvas and every cached target.
    ~ScribbleNode() override;

    /// The canvas painted into (a child of this node).
    engine::RenderTexture* getCanvas() const { return _canvas; }
    /// The size given to initWithSize.
    const engine::Size& getCanvasSize() const { return _canvasSize; }
    /// The painter.
    Scribble* getScribble() const { return _scribble.get(); }

    /// Loads the picture at path (texture cache) as the brush of type. False, with nothing
    /// changed, for an empty path or a picture that cannot be loaded ("brush is null").
    /// Meant for set-up, not for every stamp: it rebuilds the brush each time.
    bool useBrush(const std::string& path, Scribble::BrushType type);
    /// Texture becomes the brush of type; a null texture is reported ("brush is null") and
    /// changes nothing (false).
    bool useBrush(engine::Texture2D* texture, Scribble::BrushType type);
    /// Only the brush type changes.
    bool useBrush(Scribble::BrushType type);

    /// Caches the picture at path as a target placed at position (canvas picture space) when
    /// the path is not cached yet. False (logged) when the picture cannot be loaded.
    bool addTarget(const std::string& path, const engine::Vec2& position);
    /// The same, placed at the canvas centre.
    bool addTarget(const std::string& path);
    /// Caches path if needed, moves its sprite to position (also when cached before) and makes
    /// it the target. False, leaving no target, when the picture cannot be loaded.
    bool useTarget(const std::string& path, const engine::Vec2& position);
    /// Caches path if needed (at the canvas centre) and makes it the target without moving it.
    /// False, leaving no target, when the picture cannot be loaded.
    bool useTarget(const std::string& path);
    /// Moves sprite to position and makes it the target.
    bool useTarget(engine::Sprite* sprite, const engine::Vec2& position);
    /// Makes sprite the target (null: no target, nothing is painted).
    bool useTarget(engine::Sprite* sprite);
    /// The cached target of path, or null.
    engine::Sprite* cachedTarget(const std::string& path) const;
    /// Drops the cached target of path (the painter keeps it while it is the current target);
    /// nothing for a path not cached.
    void forgetTarget(const std::string& path);
    /// The brush's picture and the current target's: what the next stamps paint with.
    std::vector<engine::Texture2D*> texturesKeptForWork() const override;

    /// Shows the canvas fully opaque and untinted and clears it to transparent black.
    bool resetCanvas();

    /// Stamps the brush at point (world coordinates).
    void paint(const engine::Vec2& point);
    /// Stamps along the segment from a towards b (b itself is not stamped).
    void paint(const engine::Vec2& a, const engine::Vec2& b);
    /// Stamps every point of the list, in order.
    void paint(const std::vector<engine::Vec2>& points);

    /// Plain defaults; use create (two-phase creation).
    ScribbleNode() = default;

protected:
    /// Allocates a T, runs its initWithSize and autoreleases it; null (deleted) on failure.
    template <class T>
    static T* createSized(const engine::Size& size) {
        T* node = new T();
        if (node->initWithSize(size)) {
            node->autorelease();
            return node;
        }
        node->release();
        return nullptr;
    }

private:
    std::map<std::string, engine::Sprite*> _targets;  // one reference each
    engine::RenderTexture* _canvas = nullptr;         // one reference, and a child
    engine::Size _canvasSize;
    std::unique_ptr<Scribble> _scribble;
};
