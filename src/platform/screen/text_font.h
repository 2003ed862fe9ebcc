// The 8x16 glyphs of the text mode, one per CP437 character, row by row from the top; bit 7 of
// a row is the leftmost pixel. Generated at build time from console-data's default font.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr int kTextGlyphWidth = 8;
inline constexpr int kTextGlyphHeight = 16;

extern const std::uint8_t kTextFont8x16[256][kTextGlyphHeight];

}  // namespace qv
