/*
 * Draw requests made while a frame is visited only append to a command list, and executeNow later
 * plays that list back as GL calls. A command holds a kind and, where it has a payload, an index
 * into the list of quads, steps or clip rectangles. Before playback, quads are reordered so that
 * more of them share a draw call, and what an opaque full-screen quad hides is left out. During
 * playback, stacks of targets and clips say where drawing lands, while remembered GL state saves
 * repeated calls. That memory must be dropped after foreign code has run, and waiting quads
 * flushed before any state they depend on changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

// How many draw calls back a quad may look for one of its own texture to join.
constexpr std::size_t kRegroupLookBack = 64;

bool overlaps(const Rect& a, const Rect& b) {
    // Touching counts: an edge shared at a pixel centre is drawn by one of the two, and which
    // one must not change.
    return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
           b.getMinY() <= a.getMaxY();
}

// Takes the extremes of all four corners, because a rotated or mirrored quad may have any corner
// leftmost or lowest.
Rect boundsOf(const Quad& q) {
    const float x0 = std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x));
    const float x1 = std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x));
    const float y0 = std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y));
    const float y1 = std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y));
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The result also spans the gap between a and b, so an overlap test against it can report too much
// but never too little.
Rect unionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Fills m column by column, as GL expects, so that r maps onto -1..1 both ways. For x from 0 to
// 960, m[0] is 2/960 and m[12] is -1: x = 0 gives -1 and x = 960 gives 1. Width and height are
// divisors and must not be zero.
void orthographic(const Rect& r, float m[16]) {
    float l = r.getMinX(), rt = r.getMaxX(), b = r.getMinY(), t = r.getMaxY();
    std::fill(m, m + 16, 0.f);
    m[0] = 2.f / (rt - l);
    m[5] = 2.f / (t - b);
    m[10] = -1.f;
    m[12] = -(rt + l) / (rt - l);
    m[13] = -(t + b) / (t - b);
    m[15] = 1.f;
}

}  // namespace

// The GL context that made the buffers must still be current here.
Renderer::~Renderer() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

// Builds what every batch shares: one fixed index buffer, a white pixel for quads without a
// texture, and the default program state. Without that state addQuad drops quads that bring none
// of their own.
bool Renderer::init() {
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuadsPerBatch) * 6);
    for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
        // Each quad owns four consecutive vertices: quad 1 has base 4 and indices 4, 5, 6, 6, 5,
        // 7. Indices are 16 bits wide, so kMaxQuadsPerBatch may not exceed 16384 (65536 / 4).
        GLushort base = static_cast<GLushort>(q * 4);
        GLushort* idx = &indices[static_cast<std::size_t>(q) * 6];
        // bl, br, tl / tl, br, tr
        idx[0] = base; idx[1] = static_cast<GLushort>(base + 1); idx[2] = static_cast<GLushort>(base + 2);
        idx[3] = static_cast<GLushort>(base + 2); idx[4] = static_cast<GLushort>(base + 1);
        idx[5] = static_cast<GLushort>(base + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    auto* tex = new Texture2D();
    bool ok = tex->initWithData(white, 1, 1);
    _white = tex;
    tex->release();
    GLProgram* sprite = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kSprite);
    if (!ok || !sprite) {
        log("Renderer: cannot set up the standard sprite program or textures");
        return false;
    }
    _defaultState = GLProgramState::create(sprite);
    // One check is enough for the calls above, since GL keeps an error flag until it is read.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("Renderer: GL error 0x%04X while setting up", err);
        return false;
    }
    return true;
}

// Sends one small quad through the normal queue, so the first use of the sprite program and of a
// texture happens before a real frame needs them. Anything already queued is played along with it.
void Renderer::warmUp() {
    if (!_defaultState || !_screenDrawn) return;
    // Neither side a power of two, as no screen-sized picture's is: drivers prepare such
    // textures' sampling apart from the others.
    constexpr int kSide = 3;
    const std::vector<uint8_t> pixels(kSide * kSide * 4, 255);
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the one reference
    if (!texture->initWithData(pixels.data(), kSide, kSide)) return;
    Quad quad;
    quad.br.x = quad.tr.x = 1.f;
    quad.tl.y = quad.tr.y = 1.f;
    quad.br.u = quad.tr.u = 1.f;
    // v runs downwards: 1 at the bottom corners puts the picture's first row at the top.
    quad.bl.v = quad.br.v = 1.f;
    for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->color = Color4B(255, 255, 255, 255);
    addQuad(quad, texture.get(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    executeNow();
    _current = RenderStats();  // not a frame's
}

void Renderer::setScreen(GLuint framebuffer, int widthPixels, int heightPixels) {
    _screen.fbo = framebuffer;
    _screen.width = widthPixels;
    _screen.height = heightPixels;
    // Until a visible rectangle is known, one unit is one pixel. A later resize keeps the
    // rectangle already in force, and setScreenVisibleRect changes it.
    if (_screen.view.size.width <= 0 || _screen.view.size.height <= 0) {
        _screen.view = Rect(0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    }
}

// An empty rectangle is ignored, because the view's width and height are divisors in the
// projection and in the clip mapping.
void Renderer::setScreenVisibleRect(const Rect& visibleDesignRect) {
    if (visibleDesignRect.size.width > 0 && visibleDesignRect.size.height > 0) _screen.view = visibleDesignRect;
}

// Rounds the edges and derives the size from them: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide,
// where rounding the width of 10.2 would give 10. An empty rectangle leaves a zero size, which the
// other methods read as "use the whole target".
void Renderer::setScreenArea(const Rect& pixels) {
    const long x0 = std::lround(pixels.getMinX()), y0 = std::lround(pixels.getMinY());
    const long x1 = std::lround(pixels.getMaxX()), y1 = std::lround(pixels.getMaxY());
    _screen.areaX = static_cast<int>(x0);
    _screen.areaY = static_cast<int>(y0);
    _screen.areaW = static_cast<int>(std::max(0L, x1 - x0));
    _screen.areaH = static_cast<int>(std::max(0L, y1 - y0));
}

// The clear is queued rather than issued, so that executeNow can drop it when a picture covers the
// screen.
void Renderer::beginFrame() {
    _current = RenderStats();
    if (!_screenDrawn) return;
    _commands.push_back({Kind::Clear, 0});
}

// The counters are copied after playback, since drawBatch raises them only as the queue is played.
void Renderer::endFrame() {
    executeNow();
    _lastFrame = _current;
}

// Records everything the quad needs at the time of the call, as drawing happens later. A null
// state means the default program.
void Renderer::addQuad(const Quad& quad, Texture2D* texture, GLProgramState* state, const BlendFunc& blend) {
    GLProgramState* s = state ? state : _defaultState.get();
    if (!s) return;
    QuadCommand cmd;
    cmd.quad = quad;
    // White multiplied by the vertex colour leaves that colour, so untextured quads can use the
    // same program.
    cmd.texture = texture ? texture : _white.get();
    cmd.program = s->getGLProgram();
    // The state's uniforms may be changed for another quad before playback, so their present
    // values are kept with this one.
    if (s->uniformCount() > 0) cmd.uniforms = s->snapshot();
    cmd.blend = blend;
    cmd.opaque = isOpaque(cmd);
    cmd.box = boundsOf(quad);
    // The index is taken before the quad is appended, so it names the slot the quad is about to
    // fill.
    _commands.push_back({Kind::Quad, _quads.size()});
    _quads.push_back(std::move(cmd));
}

// Only the default program without extra uniforms qualifies, as another program could output any
// alpha. A single corner with alpha 254 is enough to fail.
bool Renderer::isOpaque(const QuadCommand& q) const {
    // "Over" with a source alpha of one copies the source: blending changes nothing then.
    return q.texture && q.texture->isOpaque() && _defaultState && q.program.get() == _defaultState->getGLProgram() &&
           !q.uniforms && (q.blend == BlendFunc::ALPHA_PREMULTIPLIED || q.blend == BlendFunc::DISABLE) &&
           q.quad.bl.color.a == 255 && q.quad.br.color.a == 255 && q.quad.tl.color.a == 255 &&
           q.quad.tr.color.a == 255;
}

// The target tells findScreenCover what the step does to the target stack. The plain kind promises
// nothing and ends that search.
void Renderer::addCustomCommand(std::function<void()> command, StepTarget target) {
    Kind kind = Kind::Step;
    if (target == StepTarget::Same) kind = Kind::SameTargetStep;
    else if (target == StepTarget::Push) kind = Kind::PushTarget;
    else if (target == StepTarget::Pop) kind = Kind::PopTarget;
    addStep(kind, std::move(command));
}

void Renderer::addStep(Kind kind, std::function<void()> step) {
    _commands.push_back({kind, _customs.size()});
    _customs.push_back(std::move(step));
}

void Renderer::pushClipRect(const Rect& worldRect) {
    // Kept as data, not as a step: a steady frame of a scroll view then allocates nothing.
    _commands.push_back({Kind::PushClip, _clipRects.size()});
    _clipRects.push_back(worldRect);
}

void Renderer::popClipRect() { _commands.push_back({Kind::PopClip, 0}); }

// Runs during playback, when the target stack is filled. With a view 480 units wide on an area 960
// pixels wide starting at pixel 160, sx is 2 and x = 100 lands at 160 + 200 = 360.
void Renderer::beginClip(const Rect& worldRect) {
    // Map design points onto the pixels of the target in use at execution time.
    const Target& t = _targets.back();
    const bool area = t.areaW > 0 && t.areaH > 0;
    const float ox = area ? static_cast<float>(t.areaX) : 0.f, oy = area ? static_cast<float>(t.areaY) : 0.f;
    const float sx = static_cast<float>(area ? t.areaW : t.width) / t.view.size.width;
    const float sy = static_cast<float>(area ? t.areaH : t.height) / t.view.size.height;
    float x0 = ox + (worldRect.getMinX() - t.view.getMinX()) * sx;
    float y0 = oy + (worldRect.getMinY() - t.view.getMinY()) * sy;
    float x1 = ox + (worldRect.getMaxX() - t.view.getMinX()) * sx;
    float y1 = oy + (worldRect.getMaxY() - t.view.getMinY()) * sy;
    // The innermost clip has already been cut by those around it, so intersecting with that one
    // covers them all.
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        x0 = std::max(x0, outer.getMinX());
        y0 = std::max(y0, outer.getMinY());
        x1 = std::min(x1, outer.getMaxX());
        y1 = std::min(y1, outer.getMaxY());
    }
    // Clips that do not meet give a negative extent: an outer 0 to 100 with an inner 150 to 200
    // leaves 150 to 100. It becomes zero, and the scissor then lets nothing through.
    _clips.push_back(Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)));
    applyClip();
}

// Applying again after the pop brings back the enclosing clip, or turns the scissor off when none
// is left.
void Renderer::endClip() {
    if (_clips.empty()) {
        ENGINE_ASSERT(false, "Renderer: popClipRect without a matching pushClipRect");
        return;
    }
    _clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (_clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = _clips.back();
    glEnable(GL_SCISSOR_TEST);
    // Whole pixels that the rectangle covers at least half of.
    const GLint x0 = static_cast<GLint>(std::lround(r.getMinX()));
    const GLint y0 = static_cast<GLint>(std::lround(r.getMinY()));
    const GLint x1 = static_cast<GLint>(std::lround(r.getMaxX()));
    const GLint y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    // Edges are rounded, not sizes, so neighbouring clips meet on the same pixel: 10.4 to 20.6
    // covers pixels 10 up to 21, a width of 11.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::applyTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (t.areaW > 0 && t.areaH > 0) glViewport(t.areaX, t.areaY, t.areaW, t.areaH);
    else glViewport(0, 0, t.width, t.height);
    // The new number makes every program's recorded projection stale, so drawBatch sends the
    // matrix again even on return to an earlier target.
    ++_targetVersion;
}

// Works on the stack that executeNow fills, so it belongs in a step being played. Waiting quads
// are flushed first because they were meant for the previous target. The new view counts in
// pixels, one unit each.
void Renderer::pushTarget(GLuint framebuffer, int widthPixels, int heightPixels) {
    flushBatch();
    Target t;
    t.fbo = framebuffer;
    t.width = widthPixels;
    t.height = heightPixels;
    t.view = Rect(0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    _targets.push_back(t);
    applyTarget(t);
}

void Renderer::popTarget() {
    flushBatch();
    // The lowest entry is the screen and stays, so there is always a target to return to.
    if (_targets.size() > 1) {
        _targets.pop_back();
    } else {
        ENGINE_ASSERT(false, "Renderer: popTarget without a matching pushTarget");
    }
    applyTarget(_targets.back());
}

// One draw call has one texture, program, uniform set and blend. Regrouping and batching share
// this test, so quads placed side by side by the first are merged by the second.
bool Renderer::joins(const QuadCommand& first, const QuadCommand& q) const {
    return first.texture.get() == q.texture.get() && first.program.get() == q.program.get() &&
           first.uniforms == q.uniforms && first.blend == q.blend;
}

// Reorders only within unbroken runs of quads. A clip, step, clear or target change between two
// quads alters where or how they are drawn, so no quad may cross it.
void Renderer::regroupQuads() {
    std::size_t i = 0;
    while (i < _commands.size()) {
        if (_commands[i].kind != Kind::Quad) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < _commands.size() && _commands[end].kind == Kind::Quad) ++end;
        if (end - i > 1) regroupRun(i, end);
        i = end;
    }
}

void Renderer::regroupRun(std::size_t begin, std::size_t end) {
    // A quad joins the latest draw call of its kind when it overlaps nothing drawn after that
    // call's quads: moving it there changes no pixel. Calls keep the order of their first quads
    // and each call its quads' order.
    _groups.clear();
    _groupOf.clear();
    // Take quads with textures A, B, A at x 0 to 10, 20 to 30 and 40 to 50. The third passes B
    // without touching it and joins the first, giving two calls instead of three. At 25 to 35 it
    // would overlap B and open a group of its own.
    for (std::size_t c = begin; c < end; ++c) {
        const QuadCommand& q = _quads[_commands[c].index];
        std::size_t chosen = _groups.size();
        // Bounds the work per quad however long the run is: with 100 groups, stop is 36 and only
        // groups 99 down to 36 are tried.
        const std::size_t stop = _groups.size() > kRegroupLookBack ? _groups.size() - kRegroupLookBack : 0;
        for (std::size_t g = _groups.size(); g-- > stop;) {
            Group& group = _groups[g];
            // Groups are capped at what the index buffer can draw in one call. A full one is
            // treated like a group of another kind, and may be passed if nothing overlaps.
            if (joins(_quads[group.firstQuad], q) && group.count < static_cast<std::size_t>(kMaxQuadsPerBatch)) {
                chosen = g;
                break;
            }
            if (overlaps(group.box, q.box)) break;
        }
        if (chosen == _groups.size()) {
            // Only commands are moved, never the quads themselves, so the index kept here stays
            // valid.
            _groups.push_back({_commands[c].index, 1, q.box});
        } else {
            ++_groups[chosen].count;
            _groups[chosen].box = unionOf(_groups[chosen].box, q.box);
        }
        _groupOf.push_back(chosen);
    }
    if (_groups.size() == end - begin) return;  // nothing joined: the order stands
    // Counting sort by group, stable within a group.
    std::size_t offset = 0;
    // Sizes turn into start positions: groups of 2 and 1 quads start at 0 and 2. Commands
    // belonging to groups 0, 1, 0 then go to slots 0, 2, 1.
    for (Group& g : _groups) {
        const std::size_t n = g.count;
        g.count = offset;  // from here on: where the group's next quad goes
        offset += n;
    }
    _regrouped.resize(end - begin);
    for (std::size_t c = begin; c < end; ++c) _regrouped[_groups[_groupOf[c - begin]].count++] = _commands[c];
    // The run keeps its length and place, so regroupQuads can carry on from the same end.
    std::copy(_regrouped.begin(), _regrouped.end(), _commands.begin() + static_cast<std::ptrdiff_t>(begin));
}

bool Renderer::coversScreen(const QuadCommand& q) const {
    if (!q.opaque) return false;
    // Letterboxed, the clear draws the bars: nothing inside the area covers them.
    const bool bars = _screen.areaW > 0 && _screen.areaH > 0 &&
                      (_screen.areaX > 0 || _screen.areaY > 0 || _screen.areaW < _screen.width ||
                       _screen.areaH < _screen.height);
    if (bars) return false;
    const Quad& v = q.quad;
    // A rotated quad's bounding box reaches beyond the quad, so the box test below proves cover
    // only for upright ones. Mirrored quads pass too.
    const bool upright = v.bl.x == v.tl.x && v.br.x == v.tr.x && v.bl.y == v.br.y && v.tl.y == v.tr.y;
    const Rect& view = _screen.view;
    return upright && q.box.getMinX() <= view.getMinX() && q.box.getMaxX() >= view.getMaxX() &&
           q.box.getMinY() <= view.getMinY() && q.box.getMaxY() >= view.getMaxY();
}

std::size_t Renderer::findScreenCover() const {
    // The last opaque quad on the screen, outside every clip, that covers all of it: nothing
    // drawn on the screen before it can show. A step of unknown effect ends the search, as what
    // follows it may not be aimed at the screen.
    std::size_t cover = _commands.size();
    // These counts mirror the stacks playback will have at the same command. Only with both at
    // zero does a quad reach the whole screen.
    int depth = 0, clips = 0;
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        switch (c.kind) {
            case Kind::Quad:
                // A later cover replaces an earlier one, as it hides more.
                if (depth == 0 && clips == 0 && coversScreen(_quads[c.index])) cover = i;
                break;
            case Kind::Step: return cover;
            case Kind::PushTarget: ++depth; break;
            case Kind::PopTarget: --depth; break;
            case Kind::PushClip: ++clips; break;
            case Kind::PopClip: --clips; break;
            case Kind::Clear:
            // Such a step leaves the target as it is, so the search may go on. Playback still runs
            // it even when it lies under the cover.
            case Kind::SameTargetStep: break;
        }
        if (depth < 0 || clips < 0) return cover;  // unbalanced: leave the rest as it is
    }
    return cover;
}

// Makes the next batch set its state afresh. For blending, -1 equals neither off nor on. For the
// texture, 0 doubles as "unknown", which drawBatch allows for.
void Renderer::forgetGLState() {
    _glProgram = 0;
    _glTexture = 0;
    _glBlendOn = -1;
    _glBlend = BlendFunc{0, 0};
    _glAttributes = false;
    _projectionSet.clear();
}

void Renderer::setBlending(bool on, const BlendFunc& blend) {
    if (_glBlendOn != static_cast<int>(on)) {
        if (on) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        _glBlendOn = on;
    }
    // While blending is off the function is left alone, and _glBlend keeps naming what GL last
    // received.
    if (on && blend != _glBlend) {
        glBlendFunc(blend.src, blend.dst);
        _glBlend = blend;
    }
}

// Plays the queue in order, collecting quads that share state into a batch and flushing it before
// anything else happens. Afterwards the queue is empty and the screen is bound with its full
// viewport.
void Renderer::executeNow() {
    if (_executing) return;  // a custom step asking for execution: it is already under way
    _executing = true;
    _targets.clear();
    _targets.push_back(_screen);
    applyTarget(_screen);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    forgetGLState();
    _batchCount = 0;
    // Must come before the search for a cover: that is a position in _commands, and reordering
    // afterwards would leave it naming another quad.
    if (_fillSavings) regroupQuads();
    // The list's size stands for "no cover".
    const std::size_t cover = _screenDrawn && _fillSavings ? findScreenCover() : _commands.size();
    const bool coverFound = cover < _commands.size();
    // Commands may queue further commands while running; take them in the same pass.
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        // Copied, since a step may append commands and move the list's storage while this one is
        // in use.
        Command c = _commands[i];
        if (c.kind == Kind::Quad) {
            const QuadCommand& q = _quads[c.index];
            const bool onScreen = _targets.size() == 1;
            // Recording comes before the skip below, so hidden quads and those of an undrawn
            // screen are recorded as well.
            if (_recording && onScreen) record(q);
            // Rasterising the screen is most of a frame's cost in software GL; render textures
            // are drawn regardless, as the game reads them back.
            if (onScreen && (!_screenDrawn || (coverFound && i < cover))) continue;
            const bool joinsBatch = _batchCount > 0 && _batchCount < static_cast<std::size_t>(kMaxQuadsPerBatch) &&
                                    joins(_quads[_batchFirst], q);
            if (!joinsBatch) {
                flushBatch();
                _batchFirst = c.index;
                _batchOpaque = true;
                _batchNearest = true;
            }
            // A call blends unless every quad in it is opaque (blending those changes nothing).
            _batchOpaque = _batchOpaque && q.opaque && _fillSavings;
            // One quad that does not land exactly turns nearest sampling off for the whole batch,
            // as the filter belongs to the texture and not to the quad.
            _batchNearest = _batchNearest && _fillSavings && landsTexelForPixel(q);
            _vertices.push_back(q.quad.bl);
            _vertices.push_back(q.quad.br);
            _vertices.push_back(q.quad.tl);
            _vertices.push_back(q.quad.tr);
            ++_batchCount;
        } else if (c.kind == Kind::PushClip || c.kind == Kind::PopClip) {
            // Waiting quads belong to the clip in force when they were queued, so they are drawn
            // before the scissor moves.
            flushBatch();
            if (c.kind == Kind::PushClip) beginClip(_clipRects[c.index]);
            else endClip();
        } else if (c.kind == Kind::Clear) {
            // Under an opaque picture that covers the screen a clear would be drawn over at once.
            if (coverFound || _targets.size() != 1) continue;
            flushBatch();
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            flushBatch();
            restoreFilters();  // a step samples textures as they were made
            // Moved into a local because the step may queue further steps, which can relocate
            // _customs while it is still running.
            std::function<void()> step = std::move(_customs[c.index]);
            if (step) step();
            forgetGLState();  // a step may set any state
        }
    }
    flushBatch();
    restoreFilters();
    if (_targets.size() != 1) {
        log("Renderer: a render texture's begin was not matched by end; drawing returns to the screen");
    }
    if (!_clips.empty()) {
        log("Renderer: a clip was not ended; clipping stops with the frame");
        _clips.clear();
    }
    glDisable(GL_SCISSOR_TEST);
    // Leave GL as callers outside the renderer expect it: blending on.
    glEnable(GL_BLEND);
    _targets.clear();
    _commands.clear();
    _quads.clear();
    _customs.clear();
    _clipRects.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.fbo);
    glViewport(0, 0, _screen.width, _screen.height);
    _executing = false;
}

void Renderer::record(const QuadCommand& q) {
    RecordedQuad r;
    r.quad = q.quad;
    r.texture = q.texture ? q.texture->getName() : 0;
    r.textureOpaque = q.texture && q.texture->isOpaque();
    // Counts four bytes a pixel whatever the texture's own format: 100 by 50 pixels gives 20000.
    if (q.texture) r.textureBytes = static_cast<std::size_t>(q.texture->getPixelsWide()) * q.texture->getPixelsHigh() * 4;
    r.blend = q.blend;
    r.standardProgram = _defaultState && q.program.get() == _defaultState->getGLProgram() && !q.uniforms;
    _recording->push_back(r);
}

// Tells whether nearest sampling would give the same pixels as linear for this quad. A texture
// that is not smooth returns false, having no linear filter to replace.
bool Renderer::landsTexelForPixel(const QuadCommand& q) const {
    const Texture2D* t = q.texture.get();
    if (!t || !t->isSmooth() || !_defaultState || q.program.get() != _defaultState->getGLProgram() || q.uniforms)
        return false;
    const Quad& v = q.quad;
    const bool upright = v.bl.x == v.tl.x && v.br.x == v.tr.x && v.bl.y == v.br.y && v.tl.y == v.tr.y &&
                         v.bl.u == v.tl.u && v.br.u == v.tr.u && v.bl.v == v.br.v && v.tl.v == v.tr.v;
    if (!upright || _targets.empty()) return false;
    // Edges on pixel boundaries, texel edges too, and as many pixels as texels each way: every
    // pixel centre then samples a texel centre, where linear filtering returns that texel.
    const Target& target = _targets.back();
    const bool area = target.areaW > 0 && target.areaH > 0;
    const float sx = static_cast<float>(area ? target.areaW : target.width) / target.view.size.width;
    const float sy = static_cast<float>(area ? target.areaH : target.height) / target.view.size.height;
    const float ox = area ? static_cast<float>(target.areaX) : 0.f, oy = area ? static_cast<float>(target.areaY) : 0.f;
    const float x0 = ox + (v.bl.x - target.view.getMinX()) * sx, x1 = ox + (v.br.x - target.view.getMinX()) * sx;
    const float y0 = oy + (v.bl.y - target.view.getMinY()) * sy, y1 = oy + (v.tl.y - target.view.getMinY()) * sy;
    const float w = static_cast<float>(t->getPixelsWide()), h = static_cast<float>(t->getPixelsHigh());
    // With a texture 100 texels wide, u from 0.1 to 0.3 spans texels 10 to 30. Screen edges at 40
    // and 60 match that. Edges at 40 and 61 differ in size, and 40.5 and 60.5 miss the pixel
    // boundaries, so both fail.
    const float u0 = v.bl.u * w, u1 = v.br.u * w, t0 = v.bl.v * h, t1 = v.tl.v * h;
    constexpr float kSlack = 1e-4f;  // of a pixel: far below what the rasteriser resolves
    const auto whole = [](float a) { return std::fabs(a - std::round(a)) < kSlack; };
    return whole(x0) && whole(x1) && whole(y0) && whole(y1) && whole(u0) && whole(u1) && whole(t0) && whole(t1) &&
           std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) < kSlack &&
           std::fabs(std::fabs(y1 - y0) - std::fabs(t1 - t0)) < kSlack;
}

// GL sets filters on the bound texture, so each one is bound in turn. That disturbs unit 0, hence
// _glTexture is reset and the next batch binds its own.
void Renderer::restoreFilters() {
    if (_sampledNearest.empty()) return;
    for (Texture2D* t : _sampledNearest) {
        glBindTexture(GL_TEXTURE_2D, t->getName());
        t->useNearestForDraw(false);
    }
    _sampledNearest.clear();
    glBindTexture(GL_TEXTURE_2D, 0);
    _glTexture = 0;
}

// Does nothing when no quads wait, so it can be called ahead of any state change. It reads the
// first quad from _quads, which therefore may be cleared only after the last flush.
void Renderer::flushBatch() {
    if (_batchCount == 0) return;
    drawBatch(_quads[_batchFirst], _batchCount, _batchOpaque, _batchNearest);
    _vertices.clear();
    _batchCount = 0;
}

// Expects _vertices to hold four vertices for each of quadCount quads. The first quad's state
// serves for all, as joins has matched them.
void Renderer::drawBatch(const QuadCommand& first, std::size_t quadCount, bool opaque, bool nearest) {
    GLProgram* program = first.program.get();
    GLuint name = program->getProgram();
    if (_glProgram != name) {
        program->use();
        _glProgram = name;
    }
    auto it = std::find_if(_projectionSet.begin(), _projectionSet.end(),
                           [name](const auto& p) { return p.first == name; });
    // GL keeps uniform values per program, so each program has its own record of the target
    // version its projection was made for.
    if (it == _projectionSet.end() || it->second != _targetVersion) {
        float m[16];
        orthographic(_targets.empty() ? _screen.view : _targets.back().view, m);
        glUniformMatrix4fv(program->getUniformLocation(GLProgram::kProjectionUniform), 1, GL_FALSE, m);
        // The sampler stays on unit 0; set with the projection, once per program and target.
        GLint texLoc = program->getUniformLocation(GLProgram::kTextureUniform);
        if (texLoc >= 0) glUniform1i(texLoc, 0);
        if (it == _projectionSet.end()) _projectionSet.emplace_back(name, _targetVersion);
        else it->second = _targetVersion;
    }
    if (first.uniforms) {
        for (const UniformValue& u : *first.uniforms) {
            GLint loc = program->getUniformLocation(u.name);
            // A name the linked program does not use has no location, and its value is passed
            // over.
            if (loc < 0) continue;
            switch (u.type) {
                case UniformValue::Type::FLOAT: glUniform1f(loc, u.f[0]); break;
                case UniformValue::Type::INT: glUniform1i(loc, u.i); break;
                case UniformValue::Type::VEC2: glUniform2f(loc, u.f[0], u.f[1]); break;
                case UniformValue::Type::TEXTURE:
                    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.i));
                    glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->getName() : 0);
                    // An earlier batch may have left this texture on nearest, and the
                    // exact-landing test looked only at the quad's main texture.
                    if (u.texture) u.texture->useNearestForDraw(false);
                    glUniform1i(loc, u.i);
                    glActiveTexture(GL_TEXTURE0);
                    _glTexture = 0;  // unit 0 may have been rebound
                    break;
            }
        }
        // A program's own uniforms may repeat the sampler's: set it again for the next batch.
        _projectionSet.clear();
    }
    const GLuint texture = first.texture ? first.texture->getName() : 0;
    if (_glTexture != texture || texture == 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
        _glTexture = texture;
    }
    if (Texture2D* t = first.texture.get()) {
        // Each texture is listed once, so that restoreFilters can put its filter back before a
        // step or at the end of playback.
        if (nearest && t->isSmooth() &&
            std::find(_sampledNearest.begin(), _sampledNearest.end(), t) == _sampledNearest.end())
            _sampledNearest.push_back(t);
        t->useNearestForDraw(nearest);
    }
    setBlending(!opaque, first.blend);

    // Buffers and attribute layout are the same for every batch, so they are set once and again
    // only after forgetGLState.
    if (!_glAttributes) {
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        const GLsizei stride = sizeof(QuadVertex);
        glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
        glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        _glAttributes = true;
    }
    // Replacing the whole store lets the driver provide fresh memory while earlier draws may still
    // be reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    // The null pointer is offset 0 in the bound index buffer: three quads draw its first 18
    // indices, which name vertices 0 to 11.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_current.drawCalls;
    _current.quads += static_cast<int>(quadCount);
}

}  // namespace engine
