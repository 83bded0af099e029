/*
 * Turns a pair of shader texts into one linked GL program, trying a stored binary first and
 * compiling only when none loads. Both routes end in adopt, which replaces the program name and
 * empties the uniform location cache together, so a cached location belongs to the current
 * program. A failed build leaves the object with whatever program it had before.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/ProgramBinaryCache.h"

namespace engine {

const char* const GLProgram::kSpriteVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kSpriteFragmentSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length, so 1 stands for an empty log.
    if (length <= 1) return "(no info log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log has to be read before the shader is deleted. The 0 returned is never a valid shader
    // name, so the caller can test for it.
    if (!ok) {
        log("GLProgram: cannot compile the %s program: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Each glGetError call takes one error flag, so a caller that wants them all repeats this until it
// gives 0.
unsigned GLProgram::takePendingError() { return static_cast<unsigned>(glGetError()); }

GLProgram::~GLProgram() {
    // An object that never got a program makes no GL call here.
    if (_program) glDeleteProgram(_program);
}

GLProgram* GLProgram::createWithSources(const std::string& vertex, const std::string& fragment) {
    return createAutoreleased<GLProgram>(&GLProgram::initWithSources, vertex, fragment);
}

bool GLProgram::initWithSources(const std::string& vertex, const std::string& fragment) {
    // A binary an earlier run stored skips the compile, the larger part of a start-up's GL work.
    GLuint stored = glCreateProgram();
    if (ProgramBinaryCache::load(stored, vertex, fragment)) {
        adopt(stored);
        return true;
    }
    // The compile route creates its own program, so the name whose load failed is given back
    // first.
    glDeleteProgram(stored);
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    // A vertex failure skips the fragment compile, so fs is 0 either way, and only vs can be left
    // to delete below.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program, ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program, ATTRIB_COLOR, "a_color");
    glBindAttribLocation(program, ATTRIB_TEX_COORD, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes,
    // whether the link worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("GLProgram: cannot link the program: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    ProgramBinaryCache::store(program, vertex, fragment);
    adopt(program);
    return true;
}

void GLProgram::adopt(GLuint program) {
    // This lets initWithSources run again on one object: the old program is deleted only once its
    // replacement is ready.
    if (_program) glDeleteProgram(_program);
    _program = program;
    _locations.clear();
}

GLint GLProgram::getUniformLocation(const std::string& name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    GLint loc = _program ? glGetUniformLocation(_program, name.c_str()) : -1;
    // A -1 is cached as well, so a name the program lacks costs one GL query, not one per draw.
    _locations.emplace(name, loc);
    return loc;
}

void GLProgram::use() const { glUseProgram(_program); }

}  // namespace engine
