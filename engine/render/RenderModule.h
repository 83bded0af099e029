// RenderModule: puts the renderer into the running engine once a GL context exists.
//
// DOES: create the renderer on the current GL context, hand it and the texture cache to the
// director, clear and execute around every frame's visit with the view's visible rectangle as
// the screen projection, write the screen as a PNG (the script's `shot`), draw the screen on
// demand for runs that read pixels only now and then, tell Density the view's scale (so
// pictures and text are made at the screen's density), and take it all down again with the
// director (caches before the context goes).
// DOES NOT: create GL contexts (the backends' graphics contexts do, then call install), or
// know who asks for a shot (the host passes writeScreenshot to the script driver).
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Renderer;

/// The render module's entry points for the backends.
class RenderModule {
public:
    /// Sets drawing up on the current context with framebuffer as the screen (0 for a window)
    /// of a size in pixels, which becomes the frame size of the director's view. False (logged)
    /// when GL cannot be set up.
    static bool install(GLuint screenFramebuffer, const Size& framePixels);
    /// The screen changed size (a resized window).
    static void resizeScreen(GLuint screenFramebuffer, const Size& framePixels);
    /// Frees the renderer and the caches (a GL context must still be current).
    static void uninstall();
    /// The installed renderer, or null.
    static Renderer* getRenderer();
    /// Writes the screen as of the last frame run as a PNG at path (rows upright, opaque);
    /// false (logged) when nothing is installed or the file cannot be written.
    static bool writeScreenshot(const std::string& path);
    /// True (the default): every frame is drawn onto the screen. False: frames are still
    /// visited (lazy layout, render textures and custom steps run as before) but the screen is
    /// rasterised only when pixels are read (writeScreenshot, drawScreenNow). Kept across
    /// install and uninstall.
    static void setDrawEveryFrame(bool every);
    /// Whether every frame is drawn onto the screen.
    static bool drawsEveryFrame();
    /// Brings the screen up to the last frame run: draws it when frames ran without drawing it
    /// since it was last drawn; nothing otherwise. Call before reading the screen's pixels.
    static void drawScreenNow();
};

}  // namespace engine
