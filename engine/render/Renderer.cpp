#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

void orthographic(const Rect& r, float m[16]) {
    float l = r.getMinX(), rt = r.getMaxX(), b = r.getMinY(), t = r.getMaxY();
    std::fill(m, m + 16, 0.f);
    m[0] = 2.f / (rt - l);
    m[5] = 2.f / (t - b);
    m[10] = -1.f;
    m[12] = -(rt + l) / (rt - l);
    m[13] = -(t + b) / (t - b);
    m[15] = 1.f;
}

}  // namespace

Renderer::~Renderer() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

bool Renderer::init() {
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuadsPerBatch) * 6);
    for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
        GLushort base = static_cast<GLushort>(q * 4);
        GLushort* idx = &indices[static_cast<std::size_t>(q) * 6];
        // bl, br, tl / tl, br, tr
        idx[0] = base; idx[1] = static_cast<GLushort>(base + 1); idx[2] = static_cast<GLushort>(base + 2);
        idx[3] = static_cast<GLushort>(base + 2); idx[4] = static_cast<GLushort>(base + 1);
        idx[5] = static_cast<GLushort>(base + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    auto* tex = new Texture2D();
    bool ok = tex->initWithData(white, 1, 1);
    _white = tex;
    tex->release();
    GLProgram* sprite = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kSprite);
    if (!ok || !sprite) {
        log("Renderer: cannot set up the standard sprite program or textures");
        return false;
    }
    _defaultState = GLProgramState::create(sprite);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("Renderer: GL error 0x%04X while setting up", err);
        return false;
    }
    return true;
}

void Renderer::setScreen(GLuint framebuffer, int widthPixels, int heightPixels) {
    _screen.fbo = framebuffer;
    _screen.width = widthPixels;
    _screen.height = heightPixels;
    if (_screen.view.size.width <= 0 || _screen.view.size.height <= 0) {
        _screen.view = Rect(0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    }
}

void Renderer::setScreenVisibleRect(const Rect& visibleDesignRect) {
    if (visibleDesignRect.size.width > 0 && visibleDesignRect.size.height > 0) _screen.view = visibleDesignRect;
}

void Renderer::setScreenArea(const Rect& pixels) {
    const long x0 = std::lround(pixels.getMinX()), y0 = std::lround(pixels.getMinY());
    const long x1 = std::lround(pixels.getMaxX()), y1 = std::lround(pixels.getMaxY());
    _screen.areaX = static_cast<int>(x0);
    _screen.areaY = static_cast<int>(y0);
    _screen.areaW = static_cast<int>(std::max(0L, x1 - x0));
    _screen.areaH = static_cast<int>(std::max(0L, y1 - y0));
}

void Renderer::beginFrame() {
    _current = RenderStats();
    if (!_screenDrawn) return;
    addCustomCommand([] {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}

void Renderer::endFrame() {
    executeNow();
    _lastFrame = _current;
}

void Renderer::addQuad(const Quad& quad, Texture2D* texture, GLProgramState* state, const BlendFunc& blend) {
    GLProgramState* s = state ? state : _defaultState.get();
    if (!s) return;
    QuadCommand cmd;
    cmd.quad = quad;
    cmd.texture = texture ? texture : _white.get();
    cmd.program = s->getGLProgram();
    if (s->uniformCount() > 0) cmd.uniforms = s->snapshot();
    cmd.blend = blend;
    _commands.push_back({true, _quads.size()});
    _quads.push_back(std::move(cmd));
}

void Renderer::addCustomCommand(std::function<void()> command) {
    _commands.push_back({false, _customs.size()});
    _customs.push_back(std::move(command));
}

void Renderer::pushClipRect(const Rect& worldRect) {
    addCustomCommand([this, worldRect] {
        // Map design points onto the pixels of the target in use at execution time.
        const Target& t = _targets.back();
        const bool area = t.areaW > 0 && t.areaH > 0;
        const float ox = area ? static_cast<float>(t.areaX) : 0.f, oy = area ? static_cast<float>(t.areaY) : 0.f;
        const float sx = static_cast<float>(area ? t.areaW : t.width) / t.view.size.width;
        const float sy = static_cast<float>(area ? t.areaH : t.height) / t.view.size.height;
        float x0 = ox + (worldRect.getMinX() - t.view.getMinX()) * sx;
        float y0 = oy + (worldRect.getMinY() - t.view.getMinY()) * sy;
        float x1 = ox + (worldRect.getMaxX() - t.view.getMinX()) * sx;
        float y1 = oy + (worldRect.getMaxY() - t.view.getMinY()) * sy;
        if (!_clips.empty()) {
            const Rect& outer = _clips.back();
            x0 = std::max(x0, outer.getMinX());
            y0 = std::max(y0, outer.getMinY());
            x1 = std::min(x1, outer.getMaxX());
            y1 = std::min(y1, outer.getMaxY());
        }
        _clips.push_back(Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)));
        applyClip();
    });
}

void Renderer::popClipRect() {
    addCustomCommand([this] {
        if (_clips.empty()) {
            ENGINE_ASSERT(false, "Renderer: popClipRect without a matching pushClipRect");
            return;
        }
        _clips.pop_back();
        applyClip();
    });
}

void Renderer::applyClip() {
    if (_clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = _clips.back();
    glEnable(GL_SCISSOR_TEST);
    // Whole pixels that the rectangle covers at least half of.
    const GLint x0 = static_cast<GLint>(std::lround(r.getMinX()));
    const GLint y0 = static_cast<GLint>(std::lround(r.getMinY()));
    const GLint x1 = static_cast<GLint>(std::lround(r.getMaxX()));
    const GLint y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::applyTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (t.areaW > 0 && t.areaH > 0) glViewport(t.areaX, t.areaY, t.areaW, t.areaH);
    else glViewport(0, 0, t.width, t.height);
    ++_targetVersion;
}

void Renderer::pushTarget(GLuint framebuffer, int widthPixels, int heightPixels) {
    flushBatch();
    Target t;
    t.fbo = framebuffer;
    t.width = widthPixels;
    t.height = heightPixels;
    t.view = Rect(0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    _targets.push_back(t);
    applyTarget(t);
}

void Renderer::popTarget() {
    flushBatch();
    if (_targets.size() > 1) {
        _targets.pop_back();
    } else {
        ENGINE_ASSERT(false, "Renderer: popTarget without a matching pushTarget");
    }
    applyTarget(_targets.back());
}

void Renderer::executeNow() {
    if (_executing) return;  // a custom step asking for execution: it is already under way
    _executing = true;
    _targets.clear();
    _targets.push_back(_screen);
    applyTarget(_screen);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    _batchCount = 0;
    // Commands may queue further commands while running; take them in the same pass.
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        Command c = _commands[i];
        if (c.isQuad) {
            // Rasterising the screen is most of a frame's cost in software GL; render textures
            // are drawn regardless, as the game reads them back.
            if (!_screenDrawn && _targets.size() == 1) continue;
            const QuadCommand& q = _quads[c.index];
            bool joins = false;
            if (_batchCount > 0 && _batchCount < static_cast<std::size_t>(kMaxQuadsPerBatch)) {
                const QuadCommand& first = _quads[_batchFirst];
                joins = first.texture.get() == q.texture.get() && first.program.get() == q.program.get() &&
                        first.uniforms == q.uniforms && first.blend == q.blend;
            }
            if (!joins) {
                flushBatch();
                _batchFirst = c.index;
            }
            _vertices.push_back(q.quad.bl);
            _vertices.push_back(q.quad.br);
            _vertices.push_back(q.quad.tl);
            _vertices.push_back(q.quad.tr);
            ++_batchCount;
        } else {
            flushBatch();
            std::function<void()> step = std::move(_customs[c.index]);
            if (step) step();
        }
    }
    flushBatch();
    if (_targets.size() != 1) {
        log("Renderer: a render texture's begin was not matched by end; drawing returns to the screen");
    }
    if (!_clips.empty()) {
        log("Renderer: a clip was not ended; clipping stops with the frame");
        _clips.clear();
    }
    glDisable(GL_SCISSOR_TEST);
    _targets.clear();
    _commands.clear();
    _quads.clear();
    _customs.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, _screen.fbo);
    glViewport(0, 0, _screen.width, _screen.height);
    _executing = false;
}

void Renderer::flushBatch() {
    if (_batchCount == 0) return;
    drawBatch(_quads[_batchFirst], _batchCount);
    _vertices.clear();
    _batchCount = 0;
}

void Renderer::drawBatch(const QuadCommand& first, std::size_t quadCount) {
    GLProgram* program = first.program.get();
    program->use();
    GLuint name = program->getProgram();
    auto it = std::find_if(_projectionSet.begin(), _projectionSet.end(),
                           [name](const auto& p) { return p.first == name; });
    if (it == _projectionSet.end() || it->second != _targetVersion) {
        float m[16];
        orthographic(_targets.empty() ? _screen.view : _targets.back().view, m);
        glUniformMatrix4fv(program->getUniformLocation(GLProgram::kProjectionUniform), 1, GL_FALSE, m);
        if (it == _projectionSet.end()) _projectionSet.emplace_back(name, _targetVersion);
        else it->second = _targetVersion;
    }
    GLint texLoc = program->getUniformLocation(GLProgram::kTextureUniform);
    if (texLoc >= 0) glUniform1i(texLoc, 0);
    if (first.uniforms) {
        for (const UniformValue& u : *first.uniforms) {
            GLint loc = program->getUniformLocation(u.name);
            if (loc < 0) continue;
            switch (u.type) {
                case UniformValue::Type::FLOAT: glUniform1f(loc, u.f[0]); break;
                case UniformValue::Type::INT: glUniform1i(loc, u.i); break;
                case UniformValue::Type::VEC2: glUniform2f(loc, u.f[0], u.f[1]); break;
                case UniformValue::Type::TEXTURE:
                    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.i));
                    glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->getName() : 0);
                    glUniform1i(loc, u.i);
                    break;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first.texture ? first.texture->getName() : 0);
    glBlendFunc(first.blend.src, first.blend.dst);

    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_current.drawCalls;
    _current.quads += static_cast<int>(quadCount);
}

}  // namespace engine
