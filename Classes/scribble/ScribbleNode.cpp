/*
 * Sets up a canvas, a painter and a set of target sprites keyed by path, and passes each stamp on
 * to the painter. Callers choose a brush with useBrush and a picture with useTarget, then call
 * paint, which draws into the canvas with the brush, type and target set last. The useTarget
 * overloads that take a path go through addTarget, so a picture is loaded on first use and reused
 * until forgetTarget or the destructor drops it. initWithSize has to succeed first, because the
 * other calls rely on the painter and canvas it makes.
 */
#include "Classes/scribble/ScribbleNode.h"

#include "Classes/base/Markers.h"
#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

ScribbleNode* ScribbleNode::create(const engine::Size& size) { return createSized<ScribbleNode>(size); }

bool ScribbleNode::initWithSize(const engine::Size& size) {
    if (!Node::init()) return false;
    // The painter starts with an empty brush: it draws nothing until a brush is chosen.
    engine::Sprite* brush = engine::Sprite::create();
    if (!brush) return false;
    _scribble = std::make_unique<Scribble>(brush);
    _scribble->setBrushShader();
    _scribble->setBrushType(Scribble::Paint);
    _scribble->setTargetSolid(true);

    _canvasSize = size;
    // The cast drops fractions: a width of 100.7 gives 100 pixels, while _canvasSize keeps 100.7
    // for working out the centre.
    _canvas = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!_canvas) return false;
    _canvas->retain();
    addChild(_canvas);
    return true;
}

ScribbleNode::~ScribbleNode() {
    // Balances the retain that addTarget made for each entry. The canvas is null when set-up
    // stopped before creating it, hence the check below.
    for (auto& entry : _targets) entry.second->release();
    _targets.clear();
    if (_canvas) _canvas->release();
}

bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type) {
    // Loading rebuilds the brush's frame and uniforms: fine once per brush, not per stamp.
    Markers::log(Marker::BrushLoaded);
    if (path.empty()) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    return useBrush(texture, type);
}

bool ScribbleNode::useBrush(engine::Texture2D* texture, Scribble::BrushType type) {
    ENGINE_ASSERT(texture, "brush is null");
    // Without a picture the previous brush, and its type, keep painting.
    if (!texture) return false;
    _scribble->setBrush(texture);
    _scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
    _scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path, const engine::Vec2& position) {
    // For a cached path the position is ignored and the sprite stays where it is; only a new
    // sprite is placed.
    if (_targets.count(path)) return true;
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) {
        engine::log("ScribbleNode: target picture %s cannot be loaded", path.c_str());
        return false;
    }
    sprite->setPosition(position);
    sprite->retain();
    _targets[path] = sprite;
    return true;
}

bool ScribbleNode::addTarget(const std::string& path) {
    return addTarget(path, engine::Vec2(_canvasSize.width / 2, _canvasSize.height / 2));
}

bool ScribbleNode::useTarget(const std::string& path, const engine::Vec2& position) {
    if (!addTarget(path, position)) {
        // Painting on with the previous picture would stamp the wrong colours.
        _scribble->setTarget(nullptr);
        return false;
    }
    engine::Sprite* sprite = _targets[path];
    // Needed even after addTarget, which leaves an already cached sprite in its old place.
    sprite->setPosition(position);
    _scribble->setTarget(sprite);
    return true;
}

bool ScribbleNode::useTarget(const std::string& path) {
    if (!addTarget(path)) {
        _scribble->setTarget(nullptr);
        return false;
    }
    _scribble->setTarget(_targets[path]);
    return true;
}

bool ScribbleNode::useTarget(engine::Sprite* sprite, const engine::Vec2& position) {
    // A null sprite skips the move but is still passed on, so it clears the target and the call
    // returns true.
    if (sprite) sprite->setPosition(position);
    _scribble->setTarget(sprite);
    return true;
}

bool ScribbleNode::useTarget(engine::Sprite* sprite) {
    _scribble->setTarget(sprite);
    return true;
}

engine::Sprite* ScribbleNode::cachedTarget(const std::string& path) const {
    auto it = _targets.find(path);
    return it == _targets.end() ? nullptr : it->second;
}

void ScribbleNode::forgetTarget(const std::string& path) {
    auto it = _targets.find(path);
    if (it == _targets.end()) return;
    // Gives back the cache's own reference. A later addTarget of this path loads the picture again
    // and places it afresh.
    it->second->release();
    _targets.erase(it);
}

std::vector<engine::Texture2D*> ScribbleNode::texturesKeptForWork() const {
    std::vector<engine::Texture2D*> textures;
    for (engine::Sprite* sprite : {_scribble->getBrush(), _scribble->getTarget()})
        if (sprite && sprite->getTexture()) textures.push_back(sprite->getTexture());
    return textures;
}

bool ScribbleNode::resetCanvas() {
    engine::Sprite* picture = _canvas->getSprite();
    // Opacity and tint belong to the sprite that shows the canvas, not to its pixels, so clearing
    // alone would leave a faded or tinted canvas that way.
    picture->setOpacity(255);
    picture->setColor(engine::Color3B(255, 255, 255));
    _canvas->clear(0, 0, 0, 0);
    return true;
}

void ScribbleNode::paint(const engine::Vec2& point) { _scribble->paint(nullptr, _canvas, point); }

void ScribbleNode::paint(const engine::Vec2& a, const engine::Vec2& b) { _scribble->paint(nullptr, _canvas, a, b); }

void ScribbleNode::paint(const std::vector<engine::Vec2>& points) { _scribble->paint(nullptr, _canvas, points); }
