// BlendFunc: the source and destination factors of GL blending for one draw.
//
// Colour convention of the whole renderer: textures, vertex colours and render targets hold
// PREMULTIPLIED alpha (colour already multiplied by alpha). Pictures on disk and Image stay
// straight; Texture2D premultiplies on upload and RenderTexture divides again when it reads
// back. With premultiplied colour, drawing over a transparent render texture and then drawing
// that texture again gives the same result as drawing directly, and linear filtering has no dark
// fringes. The default blend is therefore ONE / ONE_MINUS_SRC_ALPHA ("over"). Blend functions
// that the game sets itself (the brush's ONE/ZERO to replace a canvas pixel with alpha,
// ZERO/ONE_MINUS_SRC_ALPHA to erase, ONE/ONE to add) are passed to GL exactly as given, for colour and alpha.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

/// Source and destination blend factors (GL enums), applied to colour and alpha alike.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    /// "Over" for premultiplied colour: the default of sprites, labels and layers.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    /// Replaces the destination, alpha included (ONE, ZERO).
    static const BlendFunc DISABLE;
    /// Keeps the destination scaled by (1 − source alpha), ignoring the source colour: erases
    /// where the source is opaque (ZERO, ONE_MINUS_SRC_ALPHA).
    static const BlendFunc ERASE;
    /// Adds the source to the destination (ONE, ONE), colour and alpha.
    static const BlendFunc ADD;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
inline constexpr BlendFunc BlendFunc::ERASE{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADD{GL_ONE, GL_ONE};

}  // namespace engine
