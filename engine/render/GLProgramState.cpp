/*
 * Collects named uniform values and hands them out as a shared read-only copy. Setters go through
 * slot, which drops the current copy; snapshot builds another only when asked, so an unchanged
 * state keeps returning the same pointer.
 */
#include "engine/render/GLProgramState.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* s = new GLProgramState();
    s->_program = program;
    s->autorelease();
    return s;
}

// The reference points into _values and is valid only until another new name grows the vector, so
// setters fill it at once.
UniformValue& GLProgramState::slot(const std::string& name, UniformValue::Type type) {
    _snapshot.reset();
    for (auto& v : _values) {
        if (v.name == name) {
            // A sampler set again keeps its unit; a name that becomes a sampler takes the next
            // one, and units are not handed back.
            if (v.type != type && type == UniformValue::Type::TEXTURE) v.i = _nextTextureUnit++;
            v.type = type;
            return v;
        }
    }
    UniformValue v;
    v.name = name;
    v.type = type;
    if (type == UniformValue::Type::TEXTURE) v.i = _nextTextureUnit++;
    _values.push_back(std::move(v));
    return _values.back();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    auto& v = slot(name, UniformValue::Type::FLOAT);
    v.f[0] = value;
    // Lets go of the texture if this name was a sampler before.
    v.texture.reset();
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    auto& v = slot(name, UniformValue::Type::INT);
    v.i = value;
    v.texture.reset();
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    auto& v = slot(name, UniformValue::Type::VEC2);
    v.f[0] = value.x;
    v.f[1] = value.y;
    v.texture.reset();
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    auto& v = slot(name, UniformValue::Type::TEXTURE);
    v.texture = texture;
}

UniformSnapshot GLProgramState::snapshot() {
    if (!_snapshot) _snapshot = std::make_shared<const std::vector<UniformValue>>(_values);
    return _snapshot;
}

}  // namespace engine
