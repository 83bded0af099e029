// EglContext: an offscreen OpenGL ES 2 context on EGL's surfaceless platform (Mesa llvmpipe)
// with a framebuffer object of the frame size standing in for the screen.
//
// DOES: open the surfaceless display, create and make current a GLES 2 context with no
// surface, create the screen framebuffer (RGBA8 colour texture, no depth), read it back.
// DOES NOT: open windows, swap buffers or pick a GPU; the headless backend drives frames.
#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One surfaceless GLES 2 context and its screen framebuffer; current on the creating thread.
class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// Creates the context and a screen framebuffer of width × height pixels and makes them
    /// current. False, with a log line saying why, when EGL or GL refuse.
    bool init(int width, int height);
    /// The framebuffer object that plays the screen.
    GLuint getScreenFramebuffer() const { return _fbo; }
    /// Screen width in pixels.
    int getWidth() const { return _width; }
    /// Screen height in pixels.
    int getHeight() const { return _height; }
    /// Reads the screen as RGBA8 rows top-down (the picture as seen), after finishing GL work.
    std::vector<uint8_t> readScreen() const;
    /// The GL renderer string, for logs ("llvmpipe ...").
    std::string rendererName() const;

private:
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    GLuint _fbo = 0;
    GLuint _colour = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
