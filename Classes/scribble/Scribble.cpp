#include "Classes/scribble/Scribble.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "Classes/scribble/BrushFragment.h"

const char* const Scribble::kShaderKey = "kScribbleShaderName";

const char* const Scribble::kFragmentSource = kBrushFragmentSource;

namespace {

// These names must match the uniform declarations in kFragmentSource letter for letter, since the
// uniforms are set by name.
const char* const kBrushSampler = "s_texture_brush";
const char* const kBrushSize = "v_texSize_brush";
const char* const kBrushAlphaTest = "f_alpha_value_brush";
const char* const kTargetSampler = "s_texture_target";
const char* const kTargetSize = "v_texSize_target";
const char* const kTargetAlphaTest = "f_alpha_value_target";
const char* const kTargetCoord = "v_texCoord_target";
const char* const kSolid = "v_solid_brush";
const char* const kAlphaRangeMessage = "Apha value must in [0.0,1.0]";

// What the program puts out (its "v_solid_brush"): the target faded from the brush's corner,
// the target weighted by the brush's alpha, or that alpha alone.
const int kFadingOutput = 0;
const int kSolidOutput = 1;
const int kBrushShareOutput = 2;

// Walks the whole tree below node: a node that is not a sprite gets no program, but its children
// are still visited.
void giveProgram(engine::Node* node, engine::GLProgram* program) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGLProgram(program);
    for (engine::Node* child : node->getChildren()) giveProgram(child, program);
}

engine::Vec2 sizeOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width, size.height);
}

}  // namespace

Scribble::Scribble(engine::Sprite* brush) : _brush(brush) {
    ENGINE_ASSERT(brush, "Scribble needs a brush sprite");
    if (_brush) _brush->retain();
}

Scribble::~Scribble() {
    if (_target) _target->release();
    if (_brush) _brush->release();
}

void Scribble::setBrushShader() {
    engine::GLProgram* program = loadShader(kFragmentSource, kShaderKey);
    if (!program || !_brush || program == _brush->getGLProgram()) return;
    // The program goes in first because the setters below write to whatever program state the
    // brush has at that moment.
    giveProgram(_brush, program);
    setBrushAlphaTestValue(0.f);
    setTargetAlphaTestValue(0.f);
    setTargetSolid(true);
    setBrushTexture();
}

engine::GLProgram* Scribble::loadShader(const std::string& fragment, const std::string& key) {
    engine::GLProgram* program = engine::GLProgram::createWithSources(engine::GLProgram::kSpriteVertexSource, fragment);
    // Read before the null check, so a pending error is logged whether or not a program came back.
    if (unsigned error = engine::GLProgram::takePendingError())
        engine::log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, __func__, __LINE__);
    if (!program) return nullptr;  // the compile failure is logged with GL's own message
    engine::GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

void Scribble::setBrush(engine::Texture2D* texture) {
    if (!texture || !_brush) return;
    _brush->setTexture(texture);
    _brush->setTextureRect(engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    // Comes last because it sends the brush's texture and content size, which the two calls above
    // have just changed.
    setBrushTexture();
}

void Scribble::setBrushTexture() {
    if (!_brush) return;
    engine::GLProgramState* state = _brush->getGLProgramState();
    if (!state) return;
    state->setUniformVec2(kBrushSize, sizeOf(_brush));
    // An empty brush (no picture yet) draws nothing, so its sampler can wait for a picture.
    if (engine::Texture2D* texture = _brush->getTexture()) state->setUniformTexture(kBrushSampler, texture);
}

void Scribble::setBrushType(int type) {
    _brushType = type;
    if (!_brush) return;
    // With blending off, each fragment that survives the shader's alpha tests overwrites the
    // canvas, and the discarded ones leave it untouched. That is what keeps the area around the
    // brush shape intact.
    if (type == Paint) _brush->setBlendFunc(engine::BlendFunc::DISABLE);
    else if (type == Eraser) _brush->setBlendFunc(engine::BlendFunc::ERASE);
}

void Scribble::setBrushAlphaTestValue(float value) {
    ENGINE_ASSERT(value >= 0.f && value <= 1.f, kAlphaRangeMessage);
    if (engine::GLProgramState* state = _brush ? _brush->getGLProgramState() : nullptr)
        state->setUniformFloat(kBrushAlphaTest, value);
}

// The two tests differ at the limit: the shader drops brush alpha <= value but target alpha <
// value. With both at 0, a fully transparent brush texel is skipped, while a fully transparent
// target texel is still drawn.
void Scribble::setTargetAlphaTestValue(float value) {
    ENGINE_ASSERT(value >= 0.f && value <= 1.f, kAlphaRangeMessage);
    if (engine::GLProgramState* state = _brush ? _brush->getGLProgramState() : nullptr)
        state->setUniformFloat(kTargetAlphaTest, value);
}

void Scribble::setTargetSolid(bool solid) {
    _solid = solid;
    if (engine::GLProgramState* state = _brush ? _brush->getGLProgramState() : nullptr)
        state->setUniformInt(kSolid, solid ? kSolidOutput : kFadingOutput);
}

void Scribble::setTarget(engine::Sprite* target) {
    // The same picture again: keep the current sprite, and with it the place it paints from.
    if (_target && target && _target->getTexture() == target->getTexture()) return;
    // Retaining before releasing keeps the new sprite alive even if the old one held the last
    // other reference to it.
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
    // For null this returns at once and the old uniforms stay set; paint() checks _target, so they
    // are not drawn with.
    setTargetTexture(_target);
}

void Scribble::setTargetTexture(engine::Sprite* target) {
    if (!target || !_brush) return;
    engine::GLProgramState* state = _brush->getGLProgramState();
    if (!state) return;
    state->setUniformVec2(kTargetSize, sizeOf(target));
    if (engine::Texture2D* texture = target->getTexture()) state->setUniformTexture(kTargetSampler, texture);
}

// The shader adds v_texCoord times the brush size to this corner and divides by the target size,
// which gives the target texel under each brush texel. This relies on the brush showing its whole
// texture, as setBrush() arranges.
void Scribble::setPaintPosition(engine::Sprite*, engine::Sprite*, const engine::Vec2& point) {
    if (!_target || !_brush) return;
    const engine::Vec2 at = _target->getPosition();
    const engine::Size target = _target->getContentSize();
    const engine::Size brush = _brush->getContentSize();
    // The target lies centred on its position; texture rows run down from its top edge.
    const float x = point.x - at.x + target.width / 2 - brush.width / 2;
    // For a 200 × 100 target at (100, 50), a 20 × 20 brush and point (100, 50), x is 100 - 10 = 90
    // and y is 100 - (50 + 10) = 40: the brush's upper left corner, counted from the target's.
    const float y = target.height - (point.y - at.y + target.height / 2 + brush.height / 2);
    if (engine::GLProgramState* state = _brush->getGLProgramState()) state->setUniformVec2(kTargetCoord, engine::Vec2(x, y));
}

std::vector<engine::Vec2> Scribble::interpolate(const engine::Vec2& a, const engine::Vec2& b, float step) {
    std::vector<engine::Vec2> points;
    const engine::Vec2 delta = b - a;
    const double distance = std::hypot(static_cast<double>(delta.x), static_cast<double>(delta.y));
    const int whole = static_cast<int>(distance);
    // A step below one would never reach the end (a brush narrower than four units).
    const float advance = std::max(step, 1.f);
    // From (0, 0) to (10, 0) with step 4, i takes 0, 4 and 8. The index is cut to a whole number
    // each round, so a step of 2.5 advances by 2. When a and b coincide the loop does not run, so
    // distance is never a zero divisor.
    for (int i = 0; i < whole; i = static_cast<int>(i + advance)) {
        const float t = static_cast<float>(i / distance);
        points.push_back(a + delta * t);
    }
    return points;
}

void Scribble::paint(engine::Sprite*, engine::RenderTexture* canvas, const engine::Vec2& point) {
    paint(nullptr, canvas, std::vector<engine::Vec2>{point});
}

void Scribble::paint(engine::Sprite*, engine::RenderTexture* canvas, const engine::Vec2& a, const engine::Vec2& b) {
    if (!_brush) return;
    // A brush 50 wide at scale 0.5 gives 6.25, cut to 6 units between stamps. Overlapping by about
    // three quarters makes the stamps read as one stroke.
    const double step = static_cast<double>(_brush->getContentSize().width) / 4.0 * _brush->getScaleX();
    paint(nullptr, canvas, interpolate(a, b, static_cast<float>(static_cast<int>(step))));
}

void Scribble::paint(engine::Sprite*, engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points) {
    ENGINE_ASSERT(canvas, "Scribble::paint needs a canvas");
    if (!canvas || !_brush || !_target) return;
    for (const engine::Vec2& p : points) stamp(canvas, p);
}

void Scribble::stamp(engine::RenderTexture* canvas, const engine::Vec2& worldPoint) {
    const engine::Vec2 point = canvas->getSprite()->convertToNodeSpace(worldPoint);
    setPaintPosition(_brush, _target, point);
    _brush->setPosition(point);
    engine::GLProgramState* state = _brush->getGLProgramState();
    if (_brushType == Paint && _solid && state) {
        // Paint in two passes, so the brush's soft rim mixes the target into the canvas: the
        // canvas keeps (1 − a) of itself, then takes a of the target (a the brush's alpha; 1
        // inside the bite, where the target replaces the canvas, alpha included, as before).
        const engine::BlendFunc paintBlend = _brush->getBlendFunc();
        drawPass(canvas, engine::BlendFunc::ERASE, kBrushShareOutput);
        drawPass(canvas, engine::BlendFunc::ADD, kSolidOutput);
        _brush->setBlendFunc(paintBlend);
        return;
    }
    drawPass(canvas, _brush->getBlendFunc(), _solid ? kSolidOutput : kFadingOutput);
}

void Scribble::drawPass(engine::RenderTexture* canvas, const engine::BlendFunc& blend, int mode) {
    _brush->setBlendFunc(blend);
    if (engine::GLProgramState* state = _brush->getGLProgramState()) state->setUniformInt(kSolid, mode);
    canvas->begin();
    // The brush has no parent, so it is drawn in the canvas picture's own coordinates.
    canvas->drawNode(_brush);
    canvas->end();
    // Each stamp is on the canvas when the call returns, in order with the ones before it.
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->executeNow();
}

// A null canvas, or one without a texture, is left alone.
void Scribble::antiAliasing(engine::RenderTexture* canvas) {
    if (canvas && canvas->getTexture()) canvas->getTexture()->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(engine::RenderTexture* canvas) {
    if (canvas && canvas->getTexture()) canvas->getTexture()->setAliasTexParameters();
}
