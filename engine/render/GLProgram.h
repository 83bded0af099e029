// GLProgram: a linked GLSL ES 1.00 vertex + fragment program.
//
// DOES: compile and link from source text with the engine's fixed attribute locations (or load
// the binary an earlier run kept, see ProgramBinaryCache), log a compile or link failure with
// GL's info log, look uniform locations up by name (cached).
// The standard sprite vertex program multiplies the position by the projection matrix and
// passes colour (v_fragmentColor) and texture coordinate (v_texCoord) through, so fragment
// programs written for sprites declare those two varyings.
// DOES NOT: keep uniform values (GLProgramState) or cache programs by key (GLProgramCache).
#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

/// A GL program object; deleted with the object (a GL context must be current then).
class GLProgram : public Ref {
public:
    /// Attribute locations bound before linking, shared by every program.
    enum Attribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_TEX_COORD = 2 };

    /// The standard sprite vertex program (attributes a_position, a_color, a_texCoord; uniform
    /// u_projection; varyings v_fragmentColor and v_texCoord).
    static const char* const kSpriteVertexSource;
    /// The standard sprite fragment program: vertex colour × texture "u_texture".
    static const char* const kSpriteFragmentSource;
    /// Name of the projection matrix uniform the renderer sets on every program.
    static constexpr const char* kProjectionUniform = "u_projection";
    /// Name of the sampler the renderer binds a quad's own texture to (texture unit 0).
    static constexpr const char* kTextureUniform = "u_texture";

    GLProgram() = default;
    ~GLProgram() override;

    /// A new autoreleased program from vertex and fragment text, or null (logged).
    static GLProgram* createWithSources(const std::string& vertex, const std::string& fragment);
    /// Compiles and links; false (with the info log logged) on failure.
    bool initWithSources(const std::string& vertex, const std::string& fragment);

    /// The GL program name.
    GLuint getProgram() const { return _program; }
    /// Location of a uniform, or -1 when the program has none of that name.
    GLint getUniformLocation(const std::string& name);
    /// Makes this the current GL program.
    void use() const;
    /// The oldest graphics error GL has pending (0 when none), taken off GL's list, so that
    /// code outside the engine can report errors without calling GL itself.
    static unsigned takePendingError();

private:
    /// Takes program (linked) as this object's, deleting the one it had.
    void adopt(GLuint program);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine
