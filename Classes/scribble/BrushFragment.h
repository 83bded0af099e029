// BrushFragment: the text of the brush's fragment program, in a header of its own so that the
// engine's renderer tests compile and run this very text (and not a copy of it) to show that the
// renderer gives the brush what it relies on.
#pragma once

/// The brush fragment program: one line break, the precision block on lines of their own, then
/// the whole program on one line. v_solid_brush chooses what a stamp puts out: 1, the target's
/// colour weighted by the brush's alpha (its soft rim gives a share); 2, that share alone (for
/// the pass that makes room for it); 0, the target's colour fading with the distance from the
/// brush's corner.
inline constexpr const char* kBrushFragmentSource =
    "\n#ifdef GL_ES\n precision highp float; \n#endif\n"
    " varying vec4 v_fragmentColor; varying vec2 v_texCoord; uniform sampler2D s_texture_brush; uniform sampler2D "
    "s_texture_target; uniform float f_alpha_value_brush; uniform float f_alpha_value_target; uniform vec2 "
    "v_texCoord_target; uniform vec2 v_texSize_brush; uniform vec2 v_texSize_target; uniform int v_solid_brush; void "
    "main() { vec4 texColor = texture2D(s_texture_brush, v_texCoord); if ( texColor.a <= f_alpha_value_brush ) "
    "discard; vec2 v_texCoord2 = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target; vec4 "
    "texColor1 = texture2D(s_texture_target, v_texCoord2); if ( texColor1.a < f_alpha_value_target ) discard; vec4 "
    "lColor = v_fragmentColor * texColor1; if(2 == v_solid_brush) { gl_FragColor = vec4(texColor.a); } else if(0 != "
    "v_solid_brush) { gl_FragColor = lColor * texColor.a; } else { float lRate = "
    "distance(v_texCoord, vec2(0)); lRate /= 2.0; gl_FragColor = vec4(lColor.r, lColor.g, lColor.b, lColor.a * "
    "lRate); } }";
