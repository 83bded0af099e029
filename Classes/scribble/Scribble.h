// Scribble: the painter of the brush package. It stamps the shape of a brush picture into a
// render texture, taking each stamped pixel's colour from a target picture through a fragment
// program of its own, and combines it with the canvas by the brush type.
//
// DOES: own the brush sprite and the current target sprite (one reference each); compile the
// brush program with the engine's standard sprite vertex program and keep it in the program
// cache; set the program's uniforms (brush and target textures and sizes, alpha tests, the
// target coordinate of each stamp); set the blend function of the brush type; stamp one point,
// a segment (interpolated every quarter brush width) or a list of points, each drawn into the
// canvas at once.
// DOES NOT: keep a canvas or a cache of targets (ScribbleNode does), take touches
// (ScribbleTouchNode does), or paint without a target: with none, nothing is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
struct BlendFunc;
class GLProgram;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

class Scribble {
public:
    /// How a stamp combines with the canvas.
    enum BrushType {
        /// The program's output replaces the canvas pixel, alpha included, where the brush is
        /// opaque; on its soft rim the canvas pixel and the target's mix by the brush's alpha.
        Paint = 0,
        /// The canvas pixel is scaled by (1 − output alpha): cleared where the target is opaque.
        Eraser = 1,
    };

    /// The program cache key of the brush program.
    static const char* const kShaderKey;
    /// The brush fragment program's text, as the painter compiles it.
    static const char* const kFragmentSource;

    /// Keeps brush (one reference taken); type Paint, no target. The program is set up by
    /// setBrushShader().
    explicit Scribble(engine::Sprite* brush);
    /// Releases the brush and the current target.
    ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    /// The brush sprite (owned by the painter).
    engine::Sprite* getBrush() const { return _brush; }
    /// The current target, or null.
    engine::Sprite* getTarget() const { return _target; }
    /// The current brush type (any int that setBrushType was given).
    int getBrushType() const { return _brushType; }

    /// Compiles the brush program, gives it to the brush and every sprite below it, and sets
    /// the alpha tests to 0, the solid flag on and the brush texture uniforms.
    void setBrushShader();
    /// A new program from the standard sprite vertex program and fragment, kept in the program
    /// cache under key (replacing an older one) and returned; null (logged) when it does not
    /// compile. A graphics error left pending is logged.
    engine::GLProgram* loadShader(const std::string& fragment, const std::string& key);

    /// The brush shows the whole of texture; its texture uniforms follow. A null texture
    /// leaves the brush as it was.
    void setBrush(engine::Texture2D* texture);
    /// Sets "s_texture_brush" and "v_texSize_brush" from the brush sprite.
    void setBrushTexture();
    /// Stores type and sets the brush's blend function for Paint and Eraser; another value is
    /// stored and leaves the blend function as it was.
    void setBrushType(int type);
    /// Brush texels with alpha at or below value are not drawn; value belongs in [0, 1] (else
    /// reported, and set anyway).
    void setBrushAlphaTestValue(float value);
    /// Target texels with alpha below value are not drawn; value belongs in [0, 1] (else
    /// reported, and set anyway).
    void setTargetAlphaTestValue(float value);
    /// True: stamps take the target's alpha as it is; false: alpha fades with the distance
    /// from the brush's upper left corner.
    void setTargetSolid(bool solid);

    /// Makes target the current target (one reference taken, the old one released). A sprite
    /// showing the texture of the current target changes nothing, not even the position used;
    /// null leaves no target, so that nothing is painted.
    void setTarget(engine::Sprite* target);
    /// Sets "s_texture_target" and "v_texSize_target" from target; nothing for null.
    void setTargetTexture(engine::Sprite* target);
    /// Sets "v_texCoord_target" for a stamp centred on point (canvas picture space): the
    /// brush's upper left corner in the current target's picture, y downwards. The sprite
    /// arguments are not used; the painter's own brush and target are.
    void setPaintPosition(engine::Sprite* brush, engine::Sprite* target, const engine::Vec2& point);

    /// Points from a towards b, step apart (a step below 1 counts as 1): a + (b − a) × i / d
    /// for i = 0, step, … below the whole distance d; b itself is never included, and a and b
    /// less than one unit apart give none.
    static std::vector<engine::Vec2> interpolate(const engine::Vec2& a, const engine::Vec2& b, float step);

    /// Stamps the brush centred on point (world coordinates) into canvas. The sprite argument
    /// is not used (callers pass null).
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const engine::Vec2& point);
    /// Stamps the segment from a towards b, every quarter brush width at its x scale (at least
    /// every unit).
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const engine::Vec2& a, const engine::Vec2& b);
    /// Stamps every point of the list in order, each drawn at once.
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

    /// The canvas picture is drawn with linear filtering.
    static void antiAliasing(engine::RenderTexture* canvas);
    /// The canvas picture is drawn with nearest filtering.
    static void disAntiAliasing(engine::RenderTexture* canvas);

private:
    void stamp(engine::RenderTexture* canvas, const engine::Vec2& worldPoint);
    /// Draws the brush once into canvas with blend and the program's output mode.
    void drawPass(engine::RenderTexture* canvas, const engine::BlendFunc& blend, int mode);

    engine::Sprite* _brush = nullptr;
    int _brushType = Paint;
    bool _solid = true;
    engine::Sprite* _target = nullptr;
};
