// The stroked font as generated from the Hershey simplex font (tools/font_tables): for each
// CP437 character its left and right edge and a run of points in kStrokePoints. Units are the
// font's own: x to the right from the glyph's centre, y downwards, the baseline at y = 9 and the
// top of the capitals at y = -12. A point {kPenUp, kPenUp} ends a polyline.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr int kPenUp = -128;
inline constexpr int kStrokedBaseline = 9;
inline constexpr int kStrokedCapTop = -12;

struct StrokePoint {
  std::int8_t x;
  std::int8_t y;
};

struct StrokedGlyph {
  std::int8_t left;
  std::int8_t right;
  std::uint16_t first;  // index of the first point in kStrokePoints
  std::uint16_t count;  // number of points, pen-up marks included
};

extern const StrokePoint kStrokePoints[];
extern const StrokedGlyph kStrokedGlyphs[256];

}  // namespace qv
