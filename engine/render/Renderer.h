// Renderer: the queue of drawing commands of a frame and their execution on GL.
//
// DOES: collect quads and custom steps while the scene is visited, execute them in order at the
// end of the frame or at once (executeNow, which captures rely on so that a file is on disk when
// the call returns); draw consecutive quads that share texture, program (with equal uniform
// values) and blend function with one draw call; keep a stack of render targets during
// execution (the screen at the bottom, render textures pushed by their begin/end); project
// design points with the origin at the bottom left; count draw calls and quads per frame.
// Colours are premultiplied throughout (see BlendFunc.h).
// Fill is most of a frame's cost in software GL, so the renderer does only the fill that shows:
// quads and the clear under the last opaque picture that covers the whole screen are dropped,
// opaque pictures are drawn without blending (the same pixels: "over" with alpha 1 is a copy),
// and a quad that overlaps nothing queued since an earlier quad of the same texture joins that
// quad's draw call (order only matters where pictures overlap); a picture whose texels land one
// to one on pixel centres is sampled nearest, which gives the pixels linear filtering gives there
// for a fraction of a software rasteriser's work. GL state that did not change is not set again.
// DOES NOT: sort by depth (commands run in visiting order, save the joining above), clip, or own
// the GL context.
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

/// A quad queued for the screen, as benchmarks replay it with bare GL: the vertices, the GL
/// texture, whether that texture is opaque, the blend function, and whether it was drawn with
/// the standard sprite program and no uniforms of its own.
struct RecordedQuad {
    Quad quad;
    GLuint texture = 0;
    bool textureOpaque = false;
    BlendFunc blend;
    bool standardProgram = true;
    /// Bytes the texture holds (see Texture2D::liveBytes).
    std::size_t textureBytes = 0;
};

/// The engine's renderer; one per GL context, installed in the director by the backend.
class Renderer {
public:
    /// What a custom step does to the render target, so that the renderer knows which quads
    /// land on the screen before it runs them.
    enum class StepTarget {
        Unknown,  ///< may change the target (nothing after it is taken for a screen quad)
        Same,     ///< leaves the target as it found it
        Push,     ///< pushes a target (pushTarget)
        Pop,      ///< pops a target (popTarget)
    };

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
    /// Draws one small opaque picture into a corner of the screen as the commonest first
    /// frame draws (the standard program, no blending), so that the driver compiles what such
    /// a draw needs now rather than in the first frame. The next frame clears or covers it.
    void warmUp();

    /// Queues one quad drawn with texture (null: the white texture), program state and blend.
    void addQuad(const Quad& quad, Texture2D* texture, GLProgramState* state, const BlendFunc& blend);
    /// Queues a step that runs in order with the quads, on the GL thread, at execution time;
    /// target says what it does to the render target. A step may set any GL state.
    void addCustomCommand(std::function<void()> command, StepTarget target = StepTarget::Unknown);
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
    /// False: every quad is drawn, blended, in the order queued, and the clear always runs, as
    /// a renderer without the fill savings would (benchmarks measure the savings so). True
    /// unless told.
    void setFillSavings(bool on) { _fillSavings = on; }
    /// While out is not null, every quad queued for the screen (drawn or not) is appended to it
    /// at execution, in queuing order (benchmarks replay a screen's pictures with it). Not owned.
    void setScreenRecording(std::vector<RecordedQuad>* out) { _recording = out; }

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
        bool opaque = false;  // lands as a copy: opaque texture and colours, standard program
        Rect box;             // bounding box in world design points
    };
    enum class Kind : uint8_t { Quad, Clear, Step, SameTargetStep, PushTarget, PopTarget, PushClip, PopClip };
    struct Command {
        Kind kind;
        std::size_t index;
    };
    // A draw call being gathered while runs of quads are regrouped.
    struct Group {
        std::size_t firstQuad;
        std::size_t count;
        Rect box;
    };

    void applyTarget(const Target& target);
    void applyClip();
    std::vector<Rect> _clips;  // pixel rectangles in effect during execution, innermost last
    void flushBatch();
    void record(const QuadCommand& q);
    void drawBatch(const QuadCommand& first, std::size_t quadCount, bool opaque, bool nearest);
    bool landsTexelForPixel(const QuadCommand& q) const;
    void restoreFilters();
    void regroupQuads();
    void regroupRun(std::size_t begin, std::size_t end);
    std::size_t findScreenCover() const;
    bool coversScreen(const QuadCommand& q) const;
    bool isOpaque(const QuadCommand& q) const;
    bool joins(const QuadCommand& first, const QuadCommand& q) const;
    void forgetGLState();
    void setBlending(bool on, const BlendFunc& blend);
    void addStep(Kind kind, std::function<void()> step);
    void beginClip(const Rect& worldRect);
    void endClip();
    std::vector<std::pair<GLuint, unsigned>> _projectionSet;  // program, target version

    std::vector<Command> _commands;
    std::vector<QuadCommand> _quads;
    std::vector<std::function<void()>> _customs;
    std::vector<Rect> _clipRects;  // world rectangles of the queued PushClip commands
    std::vector<QuadVertex> _vertices;
    std::size_t _batchFirst = 0;  // index into _quads of the batch being gathered
    std::size_t _batchCount = 0;
    bool _batchOpaque = false;  // every quad of the batch is opaque: drawn without blending
    bool _batchNearest = false;  // every quad of the batch lands texel for pixel
    std::vector<Texture2D*> _sampledNearest;  // textures set to nearest for this execution's draws
    std::vector<Target> _targets;
    Target _screen;
    unsigned _targetVersion = 0;
    bool _executing = false;
    bool _screenDrawn = true;
    std::vector<RecordedQuad>* _recording = nullptr;
    bool _fillSavings = true;
    // Scratch of regroupQuads, kept so that a steady frame allocates nothing.
    std::vector<Group> _groups;
    std::vector<std::size_t> _groupOf;
    std::vector<Command> _regrouped;
    // GL state as last set during execution; 0 / -1: unknown (after a custom step).
    GLuint _glProgram = 0;
    GLuint _glTexture = 0;
    int _glBlendOn = -1;
    BlendFunc _glBlend{0, 0};
    bool _glAttributes = false;

    GLuint _vbo = 0;
    GLuint _ibo = 0;
    RefPtr<Texture2D> _white;
    RefPtr<GLProgramState> _defaultState;
    RenderStats _current;
    RenderStats _lastFrame;
};

}  // namespace engine
