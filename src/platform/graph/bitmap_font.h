// The 8x8 glyphs of the graphics library's default font, one per CP437 character, row by row
// from the top; bit 7 of a row is the leftmost pixel. Generated at build time from
// console-setup's Uni2-VGA8 font through its Unicode table.
#pragma once

#include <cstdint>

namespace qv {

extern const std::uint8_t kBitmapFont8x8[256][8];

}  // namespace qv
