// Renderer: the queue of drawing commands of a frame and their execution on GL.
//
// DOES: collect quads and custom steps while the scene is visited, execute them in order at the
// end of the frame or at once (executeNow, which captures rely on so that a file is on disk when
// the call returns); draw consecutive quads that share texture, program (with equal uniform
// values) and blend function with one draw call; keep a stack of render targets during
// execution (the screen at the bottom, render textures pushed by their begin/end); project
// design points with the origin at the bottom left; count draw calls and quads per frame.
// Colours are premultiplied throughout (see BlendFunc.h).
// DOES NOT: sort (commands run in visiting order), clip, or own the GL context.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One vertex as the sprite program reads it: position in world (design) points, premultiplied
/// colour, texture coordinate.
struct QuadVertex {
    float x = 0.f, y = 0.f;
    Color4B color;
    float u = 0.f, v = 0.f;
};

/// A textured quad: vertices bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

/// Draw-call and quad counts of one frame.
struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

/// The engine's renderer; one per GL context, installed in the director by the backend.
class Renderer {
public:
    /// Largest number of quads in one draw call (16-bit indices).
    static constexpr int kMaxQuadsPerBatch = 16384;

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Creates the GL buffers and the white texture; a GL context must be current. False
    /// (logged) when GL refuses.
    bool init();

    /// Tells the renderer which framebuffer is the screen (0 for a window) and its size in pixels.
    void setScreen(GLuint framebuffer, int widthPixels, int heightPixels);
    /// The rectangle of design points that the screen shows (the visible origin and size).
    void setScreenVisibleRect(const Rect& visibleDesignRect);
    /// The pixels of the screen that show it (origin bottom-left, rounded to whole pixels;
    /// empty: the whole screen); the rest stays the clear colour (black bars).
    void setScreenArea(const Rect& pixels);
    /// The screen framebuffer.
    GLuint getScreenFramebuffer() const { return _screen.fbo; }
    /// Screen width in pixels.
    int getScreenWidth() const { return _screen.width; }
    /// Screen height in pixels.
    int getScreenHeight() const { return _screen.height; }

    /// Starts a frame: resets the frame's counts and queues clearing the screen to opaque black
    /// (when the screen is drawn).
    void beginFrame();
    /// Ends a frame: executes everything queued and keeps the frame's counts.
    void endFrame();
    /// Executes every command queued so far, in order, and empties the queue.
    void executeNow();

    /// Queues one quad drawn with texture (null: the white texture), program state and blend.
    void addQuad(const Quad& quad, Texture2D* texture, GLProgramState* state, const BlendFunc& blend);
    /// Queues a step that runs in order with the quads, on the GL thread, at execution time.
    void addCustomCommand(std::function<void()> command);
    /// Queues the start of clipping to rect (world design points) on the current target,
    /// intersected with any clip already in effect (scroll views clip their content this way).
    /// Balanced by popClipRect.
    void pushClipRect(const Rect& worldRect);
    /// Queues the end of the innermost clip.
    void popClipRect();
    /// While false, the clear and the quads aimed at the screen are dropped at execution, so the
    /// screen keeps its last picture; render textures, clips and custom steps run as always.
    /// For runs that read no pixels (on-demand drawing); true unless told.
    void setScreenDrawing(bool drawn) { _screenDrawn = drawn; }
    /// False while the screen is not drawn.
    bool isScreenDrawing() const { return _screenDrawn; }
    /// Number of commands waiting.
    std::size_t pendingCommandCount() const { return _commands.size(); }

    /// During execution: makes framebuffer (width × height pixels) the target, with design
    /// points mapped one to one onto pixels, origin at the bottom left. Balanced by popTarget.
    void pushTarget(GLuint framebuffer, int widthPixels, int heightPixels);
    /// During execution: returns to the previous target.
    void popTarget();

    /// Counts of the last finished frame.
    const RenderStats& getFrameStats() const { return _lastFrame; }
    /// Counts of the frame in progress.
    const RenderStats& getCurrentStats() const { return _current; }

    /// A 1×1 opaque white texture, for untextured quads (colour layers).
    Texture2D* getWhiteTexture() const { return _white.get(); }
    /// The shared state of the standard sprite program without uniforms.
    GLProgramState* getDefaultProgramState() const { return _defaultState.get(); }

private:
    struct Target {
        GLuint fbo = 0;
        int width = 0;
        int height = 0;
        Rect view;  // design rectangle mapped onto the target's drawn area
        // The drawn area in pixels, origin bottom-left; empty: the whole target. The screen's
        // is smaller than the screen when the design area is letterboxed.
        int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    };
    struct QuadCommand {
        Quad quad;
        RefPtr<Texture2D> texture;
        RefPtr<GLProgram> program;
        UniformSnapshot uniforms;
        BlendFunc blend;
    };
    struct Command {
        bool isQuad;
        std::size_t index;
    };

    void applyTarget(const Target& target);
    void applyClip();
    std::vector<Rect> _clips;  // pixel rectangles in effect during execution, innermost last
    void flushBatch();
    void drawBatch(const QuadCommand& first, std::size_t quadCount);
    std::vector<std::pair<GLuint, unsigned>> _projectionSet;  // program, target version

    std::vector<Command> _commands;
    std::vector<QuadCommand> _quads;
    std::vector<std::function<void()>> _customs;
    std::vector<QuadVertex> _vertices;
    std::size_t _batchFirst = 0;  // index into _quads of the batch being gathered
    std::size_t _batchCount = 0;
    std::vector<Target> _targets;
    Target _screen;
    unsigned _targetVersion = 0;
    bool _executing = false;
    bool _screenDrawn = true;

    GLuint _vbo = 0;
    GLuint _ibo = 0;
    RefPtr<Texture2D> _white;
    RefPtr<GLProgramState> _defaultState;
    RenderStats _current;
    RenderStats _lastFrame;
};

}  // namespace engine
