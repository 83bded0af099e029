// What a frame of every screen costs against drawing just that screen's pictures, headless
// (Mesa llvmpipe), at one frame size a run:
//
//   build-bench/bench/screen_bench [--size WxH] [--rounds N]      (default 1136x640, 60)
//
// For each screen (home under the loading picture and after it, chooser, grill with the
// flames, the same with the hot dog cooked, decoration with the sides grid open, the same after a child's tour of every category
// with two backgrounds and two plates placed, gallery with 50 favourites, result after five
// bites; and the decoration screen with 200 pieces spread over it, whose shot
// SCREEN_BENCH_SHOTS=DIR writes, its pieces drawn from shared atlas pages as in the game and,
// "decor 200 own", each from a texture of its own, with the pixels of the two compared; "decor 5",
// the same dish with one piece of each kind) the game runs steady frames, and the quads one frame queued for the screen are
// replayed by a bare GL program of our own in the same run, in turn with the game's frames
// (paired rounds, each a burst of frames timed to one glFinish), as two floors:
//   - drawn: a clear and every quad blended, one draw call per run of one texture: the
//     screen's pictures drawn the plain way;
//   - fill: only what shows (nothing under the last opaque picture that covers the screen, no
//     clear then) and opaque pictures unblended: the least a frame of these pictures costs.
// Columns: "unsaved" is the game's frame with the renderer's fill savings off (what a frame
// cost before them), "frame" the game's frame, each floor with the frame's ratio to it, the
// draw calls of a frame without/with the savings (the director's statistics) against the
// distinct textures on screen (a line warns should the savings change a pixel of the frame),
// the allocations of a steady frame (a counting operator new; 0
// is the goal; SCREEN_BENCH_TRACE=1 prints where each comes from), and the texture memory held
// (every live texture) against the bytes of the textures the screen shows and against the
// screen's own: those shown, plus, found from the node tree and the running actions, the
// pictures of its hidden nodes and of its toggles' other faces, the frames its running
// animations will show, and what its nodes keep for their work (render textures, captures, the
// painter's brush and picture; TextureKeeper). A texture held but not own is listed under its
// screen's line: a leftover to fix. SCREEN_BENCH_TEXTURES=1 lists every texture held, with
// where the tree uses it. Last, one bite on the result screen against one full-screen blit
// into a render texture.
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/decoration/DecorateLayer.h"
#include "Classes/catalogue/DecorationCatalogue.h"
#include "FavouritePictures.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/automation/TreeDump.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/TextureKeeper.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/scene/Director.h"
#include "Classes/grid/KDGridView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ListView.h"
#include "game/GameFlow.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "game/GameHost.h"
#include "game/ResultFixture.h"

// ---- Counting allocations of the main thread ---------------------------------------------------

namespace {
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
bool g_traceAllocations = false;
}  // namespace

void* operator new(std::size_t size) {
    if (t_counting) {
        ++g_allocations;
        if (g_traceAllocations) {
            // Where the allocations of a steady frame come from (SCREEN_BENCH_TRACE=1).
            t_counting = false;
            void* frames[12];
            const int n = backtrace(frames, 12);
            backtrace_symbols_fd(frames, n, STDERR_FILENO);
            (void)write(STDERR_FILENO, "--\n", 3);
            t_counting = true;
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

FILE* g_out = stdout;  // the real standard output; the game host captures fd 1

// ---- The bare GL program that draws recorded quads ---------------------------------------------

const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
})";
const char* const kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

class BareQuads {
public:
    bool init() {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
        if (!vs || !fs) return false;
        _program = glCreateProgram();
        glAttachShader(_program, vs);
        glAttachShader(_program, fs);
        glBindAttribLocation(_program, 0, "a_position");
        glBindAttribLocation(_program, 1, "a_color");
        glBindAttribLocation(_program, 2, "a_texCoord");
        glLinkProgram(_program);
        GLint ok = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        std::vector<GLushort> idx;
        for (int q = 0; q < 4096; ++q) {
            const auto b = static_cast<GLushort>(q * 4);
            for (int k : {0, 1, 2, 2, 1, 3}) idx.push_back(static_cast<GLushort>(b + k));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        return ok == GL_TRUE;
    }

    /// Draws the quads onto the screen framebuffer; fill: only what shows, opaque unblended.
    void draw(const std::vector<engine::RecordedQuad>& quads, const engine::Rect& view, bool fill) {
        engine::Renderer* r = engine::RenderModule::getRenderer();
        glBindFramebuffer(GL_FRAMEBUFFER, r->getScreenFramebuffer());
        glViewport(0, 0, r->getScreenWidth(), r->getScreenHeight());
        glDisable(GL_SCISSOR_TEST);
        std::size_t first = 0;
        if (fill) first = lastCover(quads, view);
        if (!fill || first == quads.size()) {
            first = 0;
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glUseProgram(_program);
        float m[16] = {0};
        m[0] = 2.f / view.size.width;
        m[5] = 2.f / view.size.height;
        m[10] = -1.f;
        m[12] = -(2 * view.getMinX() + view.size.width) / view.size.width;
        m[13] = -(2 * view.getMinY() + view.size.height) / view.size.height;
        m[15] = 1.f;
        glUniformMatrix4fv(glGetUniformLocation(_program, "u_projection"), 1, GL_FALSE, m);
        glUniform1i(glGetUniformLocation(_program, "u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        const GLsizei stride = sizeof(engine::QuadVertex);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::QuadVertex, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(engine::QuadVertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::QuadVertex, u)));
        glEnable(GL_BLEND);
        std::size_t i = first;
        while (i < quads.size()) {
            const engine::RecordedQuad& q = quads[i];
            const bool blend = !fill || !opaque(q);
            std::size_t j = i;
            _vertices.clear();
            while (j < quads.size() && j - i < 4096 && quads[j].texture == q.texture && quads[j].blend == q.blend &&
                   (!fill || opaque(quads[j]) != blend)) {
                const engine::Quad& v = quads[j].quad;
                _vertices.insert(_vertices.end(), {v.bl, v.br, v.tl, v.tr});
                ++j;
            }
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            glBlendFunc(q.blend.src, q.blend.dst);
            glBindTexture(GL_TEXTURE_2D, q.texture);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(engine::QuadVertex)),
                         _vertices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((j - i) * 6), GL_UNSIGNED_SHORT, nullptr);
            i = j;
        }
        glEnable(GL_BLEND);
    }

    /// Opaque where it lands: an opaque texture, opaque vertex colours, the plain "over" blend.
    static bool opaque(const engine::RecordedQuad& q) {
        return q.textureOpaque && q.standardProgram && q.blend == engine::BlendFunc::ALPHA_PREMULTIPLIED &&
               q.quad.bl.color.a == 255 && q.quad.br.color.a == 255 && q.quad.tl.color.a == 255 &&
               q.quad.tr.color.a == 255;
    }

    /// Index of the last opaque quad that covers the whole view, or quads.size().
    static std::size_t lastCover(const std::vector<engine::RecordedQuad>& quads, const engine::Rect& view) {
        for (std::size_t i = quads.size(); i-- > 0;) {
            const engine::Quad& v = quads[i].quad;
            const bool upright = v.bl.x == v.tl.x && v.br.x == v.tr.x && v.bl.y == v.br.y && v.tl.y == v.tr.y;
            if (opaque(quads[i]) && upright && std::min(v.bl.x, v.br.x) <= view.getMinX() &&
                std::max(v.bl.x, v.br.x) >= view.getMaxX() && std::min(v.bl.y, v.tl.y) <= view.getMinY() &&
                std::max(v.bl.y, v.tl.y) >= view.getMaxY())
                return i;
        }
        return quads.size();
    }

private:
    static GLuint compile(GLenum type, const char* source) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        return ok ? s : 0;
    }
    GLuint _program = 0, _vbo = 0, _ibo = 0;
    std::vector<engine::QuadVertex> _vertices;
};

// ---- Measuring one screen ------------------------------------------------------------------------

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double millisSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A game host at the frame size that draws every frame, as the program does.
GameHost::Options hostOptions(int width, int height) {
    GameHost::Options options;
    options.width = width;
    options.height = height;
    options.drawEveryFrame = true;
    return options;
}

void steadyFrame() { engine::Director::getInstance()->mainLoop(1.0 / 60.0); }

struct Figures {
    double frameMs = 0, asDrawnMs = 0, fillMs = 0, unsavedMs = 0;
    int drawCalls = 0, unsavedCalls = 0, textures = 0;
    double allocationsPerFrame = 0;
    double heldMiB = 0, shownMiB = 0, ownMiB = 0;
    std::vector<std::string> heldNotOwn;  // a line for each texture held that the screen does not own
    long fillDiffers = 0;  // pixels where the fill floor's picture is not the as-drawn one
    long savingsDiffer = 0;  // pixels where the frame with the fill savings is not the one without
    long savingsOneLevel = 0;  // of those, pixels no channel of which is more than two levels off
};

std::vector<uint8_t> screenPixels() {
    engine::Renderer* r = engine::RenderModule::getRenderer();
    std::vector<uint8_t> px(static_cast<std::size_t>(r->getScreenWidth()) * r->getScreenHeight() * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, r->getScreenFramebuffer());
    glReadPixels(0, 0, r->getScreenWidth(), r->getScreenHeight(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// The two floors must show the same picture, or the fill floor is no floor of this screen.
long fillFloorDiffers(BareQuads& bare, const std::vector<engine::RecordedQuad>& quads, const engine::Rect& view) {
    bare.draw(quads, view, false);
    const std::vector<uint8_t> asDrawn = screenPixels();
    bare.draw(quads, view, true);
    const std::vector<uint8_t> fill = screenPixels();
    long differ = 0;
    for (std::size_t i = 0; i < asDrawn.size(); i += 4)
        if (std::abs(asDrawn[i] - fill[i]) > 1 || std::abs(asDrawn[i + 1] - fill[i + 1]) > 1 ||
            std::abs(asDrawn[i + 2] - fill[i + 2]) > 1)
            ++differ;
    return differ;
}

// Pixels that differ, and of those the ones no channel of which is more than two levels off.
std::pair<long, long> differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    long differ = 0, oneLevel = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (std::size_t c = i; c < i + 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
        differ += most > 0;
        oneLevel += most > 0 && most <= 2;
    }
    return {differ, oneLevel};
}

// The same frame drawn without and with the fill savings (no time passes between): the savings
// must not change a pixel. Nearest sampling where texels land on pixel centres may move a pixel
// by a level or two: llvmpipe's linear filter lets a 256th or two of a neighbouring texel in there.
std::pair<long, long> savingsChangePixels() {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = engine::RenderModule::getRenderer();
    renderer->setFillSavings(false);
    director->drawScene();
    const std::vector<uint8_t> without = screenPixels();
    renderer->setFillSavings(true);
    director->drawScene();
    return differingPixels(without, screenPixels());
}

// ---- Textures held against the screen's own ------------------------------------------------------

double mebibytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::size_t bytesOf(const engine::Texture2D* t) {
    return static_cast<std::size_t>(t->getPixelsWide()) * static_cast<std::size_t>(t->getPixelsHigh()) * 4;
}

std::string describeTexture(const engine::Texture2D* t) {
    char line[96];
    std::snprintf(line, sizeof line, "%5.2f MiB %4dx%-4d refs %u ", mebibytes(bytesOf(t)), t->getPixelsWide(),
                  t->getPixelsHigh(), t->getReferenceCount());
    if (!t->getPath().empty()) return line + t->getPath();
    for (const engine::TextureAtlas* atlas : engine::TextureCache::getInstance()->atlases())
        for (std::size_t i = 0; i < atlas->pageCount(); ++i)
            if (atlas->pageTexture(i) == t)
                return line + std::string("(page ") + std::to_string(i + 1) + " of atlas " + atlas->getName() + ")";
    return line + std::string("(made, not loaded)");
}

// Where a texture is used in the running scene, for the listing (node class and tag, and how).
struct TextureUses {
    std::set<engine::Texture2D*> own;
    std::map<engine::Texture2D*, std::string> where;
};

void noteUse(TextureUses& uses, engine::Texture2D* t, const engine::Node* node, const char* how) {
    if (!t) return;
    uses.own.insert(t);
    std::string& w = uses.where[t];
    if (w.size() > 120) return;
    w += " " + engine::TreeDump::className(node) + "[" + std::to_string(node->getTag()) + "]" + how;
}

// The screen's own textures besides those the frame shows, from the node tree and the running
// actions: pictures of the tree's nodes (hidden ones too: a closed grid, a button's pressed
// face), the other faces of its toggles, the frames its running animations will show, and what
// its nodes keep for their work (render targets, captures, a painter's brush and picture).
void collectUses(const engine::Node* node, bool visible, TextureUses& uses) {
    visible = visible && node->isVisible();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        noteUse(uses, sprite->getTexture(), node, visible ? "" : " hidden");
        for (engine::Texture2D* frame : sprite->getAnimationTextures())
            if (frame != sprite->getTexture()) noteUse(uses, frame, node, " animation");
    }
    if (auto* keeper = dynamic_cast<const engine::TextureKeeper*>(node))
        for (engine::Texture2D* kept : keeper->texturesKeptForWork()) noteUse(uses, kept, node, " work");
    if (auto* toggle = dynamic_cast<const engine::MenuItemToggle*>(node))
        for (engine::MenuItem* face : toggle->getSubItems())
            if (face != toggle->getSelectedItem()) collectUses(face, false, uses);
    for (const engine::Node* child : node->getChildren()) collectUses(child, visible, uses);
}

// Fills the held, own and held-but-not-own figures; SCREEN_BENCH_TEXTURES=1 lists every texture.
void measureTextures(const std::set<GLuint>& shown, Figures& f) {
    TextureUses uses;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) collectUses(scene, true, uses);
    // The renderer's white texture, under every untextured quad.
    uses.own.insert(engine::RenderModule::getRenderer()->getWhiteTexture());
    std::vector<engine::Texture2D*> live = engine::Texture2D::liveTextures();
    std::sort(live.begin(), live.end(),
              [](const engine::Texture2D* a, const engine::Texture2D* b) { return bytesOf(a) > bytesOf(b); });
    const bool list = std::getenv("SCREEN_BENCH_TEXTURES") != nullptr;
    std::size_t own = 0;
    for (engine::Texture2D* t : live) {
        const bool isShown = shown.count(t->getName()) > 0;
        const bool isOwn = isShown || uses.own.count(t) > 0;
        if (isOwn) own += bytesOf(t);
        const std::string line = describeTexture(t) + uses.where[t];
        if (!isOwn) f.heldNotOwn.push_back(line);
        if (list) std::fprintf(g_out, "    %s %s\n", isShown ? "shown" : isOwn ? "own  " : "HELD ", line.c_str());
    }
    f.ownMiB = mebibytes(own);
}

Figures measure(BareQuads& bare, int rounds) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = engine::RenderModule::getRenderer();
    for (int i = 0; i < 30; ++i) steadyFrame();
    Figures f;
    f.drawCalls = director->getFrameStatistics().drawCalls;

    std::vector<engine::RecordedQuad> quads;
    renderer->setScreenRecording(&quads);
    steadyFrame();
    renderer->setScreenRecording(nullptr);
    std::set<GLuint> names;
    std::size_t shown = 0;
    for (const engine::RecordedQuad& q : quads)
        if (names.insert(q.texture).second) shown += q.textureBytes;
    f.textures = static_cast<int>(names.size());
    if (std::getenv("SCREEN_BENCH_DEBUG")) {
        const engine::Rect v(director->getVisibleOrigin(), director->getVisibleSize());
        std::fprintf(g_out, "  %zu quads for the screen (%d drawn in all), cover at %zu\n", quads.size(),
                     director->getFrameStatistics().quads, BareQuads::lastCover(quads, v));
        for (const engine::RecordedQuad& q : quads)
            std::fprintf(g_out, "    tex %u opaque %d box %.0f,%.0f-%.0f,%.0f a=%d\n", q.texture, q.textureOpaque, q.quad.bl.x,
                         q.quad.bl.y, q.quad.tr.x, q.quad.tr.y, q.quad.bl.color.a);
    }
    f.shownMiB = static_cast<double>(shown) / (1024.0 * 1024.0);
    f.heldMiB = static_cast<double>(engine::Texture2D::liveBytes()) / (1024.0 * 1024.0);
    measureTextures(names, f);

    constexpr int kCounted = 60;
    g_allocations = 0;
    t_counting = true;
    for (int i = 0; i < kCounted; ++i) steadyFrame();
    t_counting = false;
    f.allocationsPerFrame = static_cast<double>(g_allocations.load()) / kCounted;

    const engine::Rect view(director->getVisibleOrigin(), director->getVisibleSize());
    while (glGetError() != GL_NO_ERROR) {}
    f.fillDiffers = fillFloorDiffers(bare, quads, view);
    std::tie(f.savingsDiffer, f.savingsOneLevel) = savingsChangePixels();
    if (GLenum e = glGetError()) std::fprintf(g_out, "  GL error 0x%04X from the floors\n", e);
    // Each round runs a burst of frames of each kind and waits once at its end: waiting for GL
    // after every frame would add the driver's wake-up latency to each, which no frame pays.
    constexpr int kBurst = 8;
    std::vector<double> game, asDrawn, fill, unsaved;
    for (int i = 0; i < rounds; ++i) {
        // The same frames with the renderer's fill savings off: what the frame cost without them.
        renderer->setFillSavings(false);
        auto u = Clock::now();
        for (int k = 0; k < kBurst; ++k) steadyFrame();
        glFinish();
        unsaved.push_back(millisSince(u) / kBurst);
        f.unsavedCalls = director->getFrameStatistics().drawCalls;
        renderer->setFillSavings(true);
        auto t = Clock::now();
        for (int k = 0; k < kBurst; ++k) steadyFrame();
        glFinish();
        game.push_back(millisSince(t) / kBurst);
        t = Clock::now();
        for (int k = 0; k < kBurst; ++k) bare.draw(quads, view, false);
        glFinish();
        asDrawn.push_back(millisSince(t) / kBurst);
        t = Clock::now();
        for (int k = 0; k < kBurst; ++k) bare.draw(quads, view, true);
        glFinish();
        fill.push_back(millisSince(t) / kBurst);
    }
    f.frameMs = median(game);
    f.unsavedMs = median(unsaved);
    f.asDrawnMs = median(asDrawn);
    f.fillMs = median(fill);
    return f;
}

void report(const char* screen, const Figures& f) {
    std::fprintf(g_out, "%-11s %7.2f %7.2f %7.2f %6.2fx %7.2f %6.2fx %3d/%-3d %5d %9.1f %8.1f %8.1f %6.2fx %7.1f %6.2fx\n",
                 screen, f.unsavedMs, f.frameMs, f.asDrawnMs, f.frameMs / f.asDrawnMs, f.fillMs, f.frameMs / f.fillMs,
                 f.unsavedCalls, f.drawCalls, f.textures, f.allocationsPerFrame, f.heldMiB, f.shownMiB,
                 f.shownMiB > 0 ? f.heldMiB / f.shownMiB : 0.0, f.ownMiB, f.ownMiB > 0 ? f.heldMiB / f.ownMiB : 0.0);
    // The largest first; a long tail is summed up in one line.
    constexpr std::size_t kListed = 8;
    for (std::size_t i = 0; i < f.heldNotOwn.size() && i < kListed; ++i)
        std::fprintf(g_out, "  held, not own: %s\n", f.heldNotOwn[i].c_str());
    if (f.heldNotOwn.size() > kListed)
        std::fprintf(g_out, "  held, not own: %zu more, %.1f MiB in all not own\n", f.heldNotOwn.size() - kListed,
                     f.heldMiB - f.ownMiB);
    if (f.fillDiffers) std::fprintf(g_out, "  (the fill floor differs from the drawn one in %ld pixels)\n", f.fillDiffers);
    if (f.savingsDiffer > f.savingsOneLevel)
        std::fprintf(g_out, "  THE FILL SAVINGS CHANGED %ld PIXELS\n", f.savingsDiffer - f.savingsOneLevel);
    if (f.savingsOneLevel)
        std::fprintf(g_out, "  (%ld pixels one or two levels off with the savings: nearest against linear at texel centres)\n",
                     f.savingsOneLevel);
    std::fflush(g_out);
}

engine::ImageView* categoryButton(DecorateLayer* layer, int c) {
    for (engine::Widget* item : layer->getCategoryBar()->getItems())
        if (item->getTag() == c) return dynamic_cast<engine::ImageView*>(item);
    return nullptr;
}

// Taps category c's button, paging the bar to the end that shows it first; tapMs (if given)
// gets the time of the tap's two frames, in which the grid is built.
bool tapCategory(GameHost& host, DecorateLayer* layer, int c, double* tapMs = nullptr) {
    const bool onRight = c > 4;
    if (onRight != (layer->getListPage() == 1)) {
        host.tap(GameHost::centreOf(onRight ? layer->getNextButton() : layer->getBackButton()));
        host.wait(0.3);
    }
    engine::ImageView* button = categoryButton(layer, c);
    if (!button) return false;
    const auto t = Clock::now();
    host.tap(GameHost::centreOf(button));
    glFinish();
    if (tapMs) *tapMs = millisSince(t);
    host.wait(0.5);
    return layer->getGrid() && layer->getGrid()->isVisible();
}

bool openSides(GameHost& host, DecorateLayer* layer) { return tapCategory(host, layer, DecorationCatalogue::Sides); }

// A child's tour before the sides grid: every other category's grid opened, and two
// backgrounds and two plates placed one after the other (each replacing the one before).
bool browseEveryCategory(GameHost& host, DecorateLayer* layer) {
    for (int c = 1; c <= DecorationCatalogue::kCategories; ++c) {
        if (c == DecorationCatalogue::Sides) continue;
        const int placements = (c == DecorationCatalogue::Background || c == DecorationCatalogue::Plates) ? 2 : 0;
        if (!tapCategory(host, layer, c)) return false;
        for (int i = 0; i < placements; ++i) {
            if (i > 0 && !tapCategory(host, layer, c)) return false;
            std::vector<engine::MenuItemSprite*> cells = host.all<engine::MenuItemSprite>(layer->getGrid());
            if (cells.size() < 2) return false;
            host.tap(GameHost::centreOf(cells[static_cast<std::size_t>(i + 1)]));
            host.wait(0.3);
        }
    }
    return openSides(host, layer);
}

// One bite (a tap on the dish: its two frames, less two steady frames) against one full-screen
// blit into a render texture (the screen-sized picture drawn into a screen-sized target), both
// medians of paired rounds.
void measureBite(GameHost& host, int rounds) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = engine::RenderModule::getRenderer();
    const engine::Size frame(static_cast<float>(renderer->getScreenWidth()), static_cast<float>(renderer->getScreenHeight()));
    engine::RenderTexture* target = engine::RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    engine::RenderTexture* source = engine::RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!target || !source) return;
    target->retain();
    source->retain();
    engine::Sprite* picture = engine::Sprite::createWithTexture(source->getTexture());
    picture->retain();
    picture->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Vec2 centre(director->getVisibleOrigin().x + director->getVisibleSize().width / 2,
                              director->getVisibleOrigin().y + director->getVisibleSize().height / 2);
    std::vector<double> bites, blits;
    for (int i = 0; i < rounds; ++i) {
        // Steady frames run as the tap's do, presented (a headless present finishes its frame).
        auto t = Clock::now();
        host.frames(2);
        glFinish();
        const double steady = millisSince(t);
        const float dx = static_cast<float>((i % 7) * 30 - 90), dy = static_cast<float>((i % 5) * 20 - 40);
        t = Clock::now();
        host.tap(centre.x + dx, centre.y + dy);
        glFinish();
        bites.push_back(millisSince(t) - steady);
        t = Clock::now();
        target->begin();
        picture->visit(renderer, engine::AffineTransform::IDENTITY);
        target->end();
        renderer->executeNow();
        glFinish();
        blits.push_back(millisSince(t));
    }
    const double bite = median(bites), blit = median(blits);
    std::fprintf(g_out, "one bite %.2f ms against one full-screen render-texture blit %.2f ms: %.2fx\n", bite, blit,
                 bite / blit);
    picture->release();
    source->release();
    target->release();
}

// ---- Frames around a tap -------------------------------------------------------------------------

// One frame of the game, timed to its glFinish (a headless present finishes its frame too).
double timedFrame(const std::function<void()>& frame) {
    const auto t = Clock::now();
    frame();
    glFinish();
    return millisSince(t);
}

// The frames around a tap, each timed on its own: the median of the frames before it is the
// base; the worst of the tap's own frames and of those after it, against that base, is how much
// the child waited for the tap.
struct TapFrames {
    double baseMs = 0, worstMs = 0;
    double extraMs() const { return worstMs - baseMs; }
};

constexpr int kBaseFrames = 5;
// Frames timed after a placing: the work a placing spreads over frames shows within them.
constexpr int kPlacingAfterFrames = 4;

double baseFrames(GameHost& host) {
    std::vector<double> base;
    for (int i = 0; i < kBaseFrames; ++i) base.push_back(timedFrame([&] { host.frames(1); }));
    return median(base);
}

// A tap at point (its down and its up, a frame each), then after more frames.
// SCREEN_BENCH_FRAMES=1 lists every frame's milliseconds after a tap's line.
TapFrames timeTap(GameHost& host, const engine::Vec2& point, int after) {
    TapFrames f;
    f.baseMs = baseFrames(host);
    std::vector<double> frames{timedFrame([&] { host.down(point.x, point.y); })};
    frames.push_back(timedFrame([&] { host.up(point.x, point.y); }));
    for (int i = 0; i < after; ++i) frames.push_back(timedFrame([&] { host.frames(1); }));
    f.worstMs = *std::max_element(frames.begin(), frames.end());
    if (std::getenv("SCREEN_BENCH_FRAMES")) {
        std::string line = "  frames:";
        for (double ms : frames) line += " " + std::to_string(static_cast<int>(ms + 0.5));
        std::fprintf(g_out, "%s\n", line.c_str());
    }
    return f;
}

void reportTap(const std::string& what, const TapFrames& f) {
    std::fprintf(g_out, "tap %-28s base %6.2f ms, worst frame %7.2f ms: %+7.2f ms\n", what.c_str(), f.baseMs, f.worstMs,
                 f.extraMs());
    std::fflush(g_out);
}

// Frames a scene change of way takes, and a few more.
int sceneFrames(SceneFlow::Way way) { return static_cast<int>((SceneFlow::leg(way).seconds + flow::kSettleSeconds) * 60) + 5; }

// The grill with the hot dog cooked, then the tap on next that enters the decoration screen,
// timed; null when a step fails.
DecorateLayer* enterDecorationTimed(GameHost& host) {
    BakeHotDog* grill = flow::openGrill(host, 1);
    if (!grill || !grill->getForkSprite() || !grill->getFireSprite()) return nullptr;
    flow::Hand hand(host, grill);
    hand.grab();
    hand.hotdogTo(hand.inFire());
    host.wait(flow::kCookedSeconds);
    // Out of the flames, so that the grill holds the hot dog as it is while the base is timed.
    hand.hotdogTo(hand.outOfFire());
    hand.release();
    MenuImage* next = grill->getNextItem();
    if (!next) return nullptr;
    reportTap("entering the decoration", timeTap(host, GameHost::centreOf(next), sceneFrames(SceneFlow::Way::GrillNext)));
    flow::arrive(host, SceneFlow::Way::GrillNext);
    return host.first<DecorateLayer>();
}

// Every category's grid opened in turn (each tap switches from the grid before), each tap timed;
// when is "first" or "again". False when a grid does not open.
bool timeGridOpenings(GameHost& host, DecorateLayer* layer, const char* when) {
    constexpr int kGridFrames = 20;
    for (int c = 1; c <= DecorationCatalogue::kCategories; ++c) {
        const bool onRight = c > 4;
        if (onRight != (layer->getListPage() == 1)) {
            host.tap(GameHost::centreOf(onRight ? layer->getNextButton() : layer->getBackButton()));
            host.wait(0.3);
        }
        engine::ImageView* button = categoryButton(layer, c);
        if (!button) return false;
        // The first tap on a category after its grid closed opens it; a repeat would close it.
        const TapFrames f = timeTap(host, GameHost::centreOf(button), kGridFrames);
        if (!layer->getGrid() || !layer->getGrid()->isVisible()) {
            std::fprintf(g_out, "screen_bench: the %s grid did not open\n", DecorationCatalogue::entry(c)->key);
            return false;
        }
        reportTap(std::string("opening ") + DecorationCatalogue::entry(c)->key + " (" + when + ")", f);
    }
    return true;
}

void reportPlacing(const std::vector<TapFrames>& placing) {
    std::vector<double> extra;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < placing.size(); ++i) {
        extra.push_back(placing[i].extraMs());
        if (extra[i] > extra[worst]) worst = i;
    }
    if (extra.empty()) return;
    std::fprintf(g_out, "tap placing a piece (%zu): over the frames before, median %+.2f ms, worst %+.2f ms (piece %zu, base %.2f ms)\n",
                 placing.size(), median(extra), extra[worst], worst + 1, placing[worst].baseMs);
    std::fflush(g_out);
}

// A dish of many pieces of every kind that adds up (meats, sauces, veggies, extras, sides), the
// pictures taken in turn through each category and the dish's pieces spread over the screen as a
// child drags them, each overlapping others: pieces first to first + count − 1 of that order.
// Each placing is timed as the frame of the tap on its icon (the grid's cell calls addPicture in
// the up's frame) and the frames after it, against the frames before it.
std::vector<TapFrames> placePieces(GameHost& host, DecorateLayer* layer, int first, int count) {
    std::vector<TapFrames> took;
    const int kinds[] = {DecorationCatalogue::Meat, DecorationCatalogue::Sauce, DecorationCatalogue::Veggies,
                         DecorationCatalogue::Extras, DecorationCatalogue::Sides};
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    for (int i = first; i < first + count; ++i) {
        const int category = kinds[i % 5];
        const std::size_t before = layer->getDishLayer()->getChildrenCount();
        TapFrames f;
        f.baseMs = baseFrames(host);
        f.worstMs = timedFrame([&] {
            layer->addPicture(category, 0, nullptr, (i * 7) % DecorationCatalogue::itemCount(category));
            host.frames(1);
        });
        for (int k = 0; k < kPlacingAfterFrames; ++k) f.worstMs = std::max(f.worstMs, timedFrame([&] { host.frames(1); }));
        took.push_back(f);
        if (layer->getDishLayer()->getChildrenCount() == before) continue;  // an extra: its own layer, centred
        const float fx = static_cast<float>((i * 37) % 100) / 100.f, fy = static_cast<float>((i * 61) % 100) / 100.f;
        layer->getDishLayer()->getChildren().back()->setPosition(origin.x + size.width * (0.15f + 0.7f * fx),
                                                                 origin.y + size.height * (0.2f + 0.6f * fy));
    }
    return took;
}

int fail(const char* what) {
    std::fprintf(g_out, "screen_bench: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1136, height = 640, rounds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
        if (arg == "--rounds" && (rounds = std::atoi(argv[i + 1])) > 0) continue;
        std::fprintf(stderr, "usage: %s [--size WxH] [--rounds N]\n", argv[0]);
        return 2;
    }
    g_out = fdopen(dup(STDOUT_FILENO), "w");
    g_traceAllocations = std::getenv("SCREEN_BENCH_TRACE") != nullptr;
    std::fprintf(g_out, "screen frames at %dx%d, medians of %d paired rounds (ms)\n", width, height, rounds);
    std::fprintf(g_out, "%-11s %7s %7s %7s %7s %7s %7s %7s %5s %9s %8s %8s %7s %7s %7s\n", "screen", "unsaved", "frame", "drawn",
                 "ratio", "fill", "ratio", "calls", "tex", "allocs/fr", "heldMiB", "shownMiB", "ratio", "ownMiB", "ratio");
    // Each game host has a GL context of its own: the bare program is made in each.
    {
        GameHost host(hostOptions(width, height));
        BareQuads bare;
        if (!host.started() || !bare.init()) return fail("the game did not start");
        host.frames(1);
        report("home+load", measure(bare, rounds));
        host.wait(HomeLayer::kLoadingSeconds + flow::kSettleSeconds);
        report("home", measure(bare, rounds));
        if (!flow::openChooser(host)) return fail("no chooser");
        report("chooser", measure(bare, rounds));
        MenuImage* kind = flow::choiceButton(host, 1);
        if (!kind) return fail("no hot dog to choose");
        host.tap(GameHost::centreOf(kind));
        host.tap(GameHost::centreOf(host.first<StartLayer>()->getNextButton()));
        flow::arrive(host, SceneFlow::Way::ChooserNext);
        if (!host.first<BakeHotDog>()) return fail("no grill");
        report("grill", measure(bare, rounds));
        // Cooked: held in the flames until next shows, then moved out, which holds the grill.
        BakeHotDog* grill = host.first<BakeHotDog>();
        if (!grill->getForkSprite() || !grill->getFireSprite()) return fail("no fork or flames");
        flow::Hand hand(host, grill);
        hand.grab();
        hand.hotdogTo(hand.inFire());
        host.wait(flow::kCookedSeconds);
        hand.hotdogTo(hand.outOfFire());
        hand.release();
        if (!grill->getNextItem()) return fail("the hot dog did not cook");
        report("grill done", measure(bare, rounds));
    }
    // The decoration screen twice: its pieces from shared atlas pages, as the game draws them,
    // then each from a texture of its own (packing off), whose frame must show the same pixels.
    std::vector<uint8_t> packedPixels;
    for (const bool packed : {true, false}) {
        engine::TextureAtlas::setPackingEnabled(packed);
        GameHost host(hostOptions(width, height));
        BareQuads bare;
        if (!host.started() || !bare.init()) return fail("the game did not start");
        // The game's own run times the taps: entering, and every grid opened first and again.
        DecorateLayer* layer = packed ? enterDecorationTimed(host) : flow::openDecoration(host, 1);
        if (!layer) return fail("no decoration screen");
        if (packed && !timeGridOpenings(host, layer, "first")) return fail("a grid did not open the first time");
        if (!openSides(host, layer)) return fail("no decoration grid");
        if (packed) report("decoration", measure(bare, rounds));
        if (!browseEveryCategory(host, layer)) return fail("the decoration tour did not go through");
        if (packed) report("decor tour", measure(bare, rounds));
        if (packed && !timeGridOpenings(host, layer, "again")) return fail("a grid did not open again");
        if (!tapCategory(host, layer, DecorationCatalogue::Veggies)) return fail("no veggies grid");
        host.tap(GameHost::centreOf(categoryButton(layer, DecorationCatalogue::Veggies)));  // the same again closes it
        host.wait(0.5);
        if (layer->getGrid() && layer->getGrid()->isVisible()) return fail("the veggies grid did not close");
        // A dish of one piece of each kind first, then the pile.
        std::vector<TapFrames> placing = placePieces(host, layer, 0, 5);
        host.wait(0.5);
        report(packed ? "decor 5" : "decor 5 own", measure(bare, std::max(1, rounds / 4)));
        const std::vector<TapFrames> more = placePieces(host, layer, 5, 195);
        placing.insert(placing.end(), more.begin(), more.end());
        host.wait(0.5);
        report(packed ? "decor 200" : "decor 200 own", measure(bare, rounds));
        reportPlacing(placing);
        engine::Director::getInstance()->drawScene();
        if (packed) {
            packedPixels = screenPixels();
            if (const char* shots = std::getenv("SCREEN_BENCH_SHOTS")) {
                char name[64];
                std::snprintf(name, sizeof name, "/decor200-%dx%d.png", width, height);
                engine::RenderModule::writeScreenshot(shots + std::string(name));
            }
            continue;
        }
        const std::vector<uint8_t> own = screenPixels();
        if (own.size() != packedPixels.size()) return fail("the two decoration screens differ in size");
        const auto [differ, close] = differingPixels(packedPixels, own);
        std::fprintf(g_out, "decor 200 from atlas pages against own textures: %ld pixels differ, %ld of them by one or two levels\n",
                     differ, close);
    }
    engine::TextureAtlas::setPackingEnabled(true);
    {
        char tmpl[] = "/tmp/hotdog-screen-bench-XXXXXX";
        const std::string data = std::string(mkdtemp(tmpl)) + "/";
        if (!favourites::writeFavourites(data, HOTDOG_ASSET_DIR, 50, width, height)) return fail("no favourites");
        GameHost::Options options = hostOptions(width, height);
        options.dataDir = data;
        {
            GameHost host(options);
            BareQuads bare;
            if (!host.started() || !bare.init()) return fail("the game did not start");
            host.wait(HomeLayer::kLoadingSeconds + flow::kSettleSeconds);
            engine::Node* favourites = host.find("HomeLayer/Menu/MenuImage[1]");
            if (!favourites) return fail("no favourites button");
            host.tap(GameHost::centreOf(favourites));
            flow::arrive(host, SceneFlow::Way::Favourites);
            report("gallery", measure(bare, rounds));
        }
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    {
        GameHost host(hostOptions(width, height));
        BareQuads bare;
        if (!host.started() || !bare.init()) return fail("the game did not start");
        result::Dish dish;
        dish.extras = true;
        if (!result::open(host, dish)) return fail("no result screen");
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        for (int i = 0; i < 5; ++i) host.tap(origin.x + size.width * (0.35f + 0.07f * i), origin.y + size.height * 0.5f);
        report("result", measure(bare, rounds));
        measureBite(host, rounds);
    }
    return 0;
}
