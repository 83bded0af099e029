/*
 * Makes an OpenGL ES 2 context without a window and gives it a texture-backed framebuffer to serve
 * as the screen. init goes from display to context to framebuffer, each step needing the one
 * before; it stops at the first failure and leaves what was already made to the destructor.
 * readScreen and rendererName issue GL calls, so the context must be current when they run.
 */
#include "engine/platform/egl/EglContext.h"

#include <EGL/eglext.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

EglContext::~EglContext() {
    if (_display == EGL_NO_DISPLAY) return;
    if (_context != EGL_NO_CONTEXT) {
        // GL objects can be deleted only while their context is current. It is released again
        // afterwards because EGL puts off destroying a context that is still current.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_colour) glDeleteTextures(1, &_colour);
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
    eglTerminate(_display);
}

bool EglContext::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("EGL: frame size %dx%d is not usable", width, height);
        return false;
    }
    // Asking without a display yields the client extensions, or null where EGL cannot answer that,
    // so null is tested before the search.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        log("EGL: the surfaceless platform (EGL_MESA_platform_surfaceless) is not available");
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("EGL: eglGetPlatformDisplayEXT is missing");
        return false;
    }
    _display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, &major, &minor)) {
        log("EGL: cannot initialise the surfaceless display (error 0x%04X)", eglGetError());
        // Keeps the destructor from terminating a display that never initialised.
        _display = EGL_NO_DISPLAY;
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EGL: OpenGL ES is not supported");
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match, so count is tested as well.
    if (!eglChooseConfig(_display, configAttribs, &config, 1, &count) || count < 1) {
        // Surfaceless contexts do not need a config; take none when the driver offers none.
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttribs);
    if (_context == EGL_NO_CONTEXT) {
        log("EGL: cannot create a GLES 2 context (error 0x%04X)", eglGetError());
        return false;
    }
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        log("EGL: cannot make the context current without a surface (error 0x%04X)", eglGetError());
        return false;
    }
    _width = width;
    _height = height;
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    // In ES 2 a texture whose sides are not powers of two can be sampled only with clamped edges
    // and a filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null reserves the storage but leaves its pixels undefined; the clear at the end gives them
    // their first value, opaque black.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("EGL: the screen framebuffer is incomplete (0x%04X)", status);
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

std::vector<uint8_t> EglContext::readScreen() const {
    std::vector<uint8_t> rows(static_cast<std::size_t>(_width) * _height * 4);
    if (!_fbo) return {};
    GLint previous = 0;
    // The caller may be drawing into another framebuffer, so its binding is put back after the
    // read.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rows.size());
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    std::size_t stride = static_cast<std::size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y) {
        // GL returns the bottom row first, so the rows are turned over: with a height of 3, row 0
        // comes from row 2 and row 2 from row 0.
        std::memcpy(rows.data() + y * stride, bottomUp.data() + (_height - 1 - y) * stride, stride);
    }
    return rows;
}

std::string EglContext::rendererName() const {
    // Null comes back when no context is current, and a std::string must not be built from null.
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine
