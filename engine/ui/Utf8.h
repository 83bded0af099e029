// Utf8: the text of labels between UTF-8 (how the game writes it) and code points (how glyphs
// are looked up and drawn).
// DOES NOT: normalise, validate beyond replacing malformed bytes, or know about fonts.
#pragma once

#include <string>

namespace engine {

/// The code points of utf8; each malformed or cut-off sequence becomes one U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);
/// text as UTF-8.
std::string encodeUtf8(const std::u32string& text);

}  // namespace engine
