// GLProgramState: a program plus the uniform values one node draws with.
//
// DOES: keep uniform values by name (float, int, vec2, sampler with its texture) and hand the
// renderer an immutable snapshot of them for each draw, so values changed after a draw was
// queued do not leak into it; two draws with the same snapshot can share one draw call.
// DOES NOT: talk to GL itself (the renderer applies snapshots) or check names against the
// program (a name the program lacks is ignored when drawing, as GL ignores location -1).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One uniform value by name.
struct UniformValue {
    enum class Type { FLOAT, INT, VEC2, TEXTURE };
    std::string name;
    Type type = Type::FLOAT;
    float f[2] = {0.f, 0.f};
    int i = 0;                      // INT value, or the texture unit of a TEXTURE
    RefPtr<Texture2D> texture;      // TEXTURE only
};

/// The uniform values of one draw, shared read-only between queued commands.
using UniformSnapshot = std::shared_ptr<const std::vector<UniformValue>>;

/// A program with per-node uniform values.
class GLProgramState : public Ref {
public:
    /// A new autoreleased state for program (retained), or null when program is null.
    static GLProgramState* create(GLProgram* program);

    /// The program drawn with.
    GLProgram* getGLProgram() const { return _program.get(); }
    /// Sets a float uniform.
    void setUniformFloat(const std::string& name, float value);
    /// Sets an int uniform (also bools written as 0/1).
    void setUniformInt(const std::string& name, int value);
    /// Sets a vec2 uniform.
    void setUniformVec2(const std::string& name, const Vec2& value);
    /// Binds texture (retained) to the named sampler; each sampler gets its own texture unit,
    /// from 1 upwards (unit 0 holds the quad's own texture).
    void setUniformTexture(const std::string& name, Texture2D* texture);
    /// The current values, as a snapshot that later changes do not affect.
    UniformSnapshot snapshot();
    /// Number of uniform values set.
    std::size_t uniformCount() const { return _values.size(); }

private:
    UniformValue& slot(const std::string& name, UniformValue::Type type);
    RefPtr<GLProgram> _program;
    std::vector<UniformValue> _values;
    UniformSnapshot _snapshot;  // null after a change, rebuilt on demand
    int _nextTextureUnit = 1;
};

}  // namespace engine
