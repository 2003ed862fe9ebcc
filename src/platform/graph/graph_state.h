// The settings of the graphics library and the helpers every drawing routine shares: where
// the active page is and how a pixel is put into it with clipping.
#pragma once

#include <cstdint>

#include "platform/graph/graph.h"

namespace qv::graph::internal {

struct State {
  bool initialised = false;
  Driver driver = Driver::kVga;
  int mode = kVgaMode;
  Viewport viewport;
  int colour = kMaxColour;
  int bkColour = 0;
  FillStyle fillStyle = FillStyle::kSolid;
  int fillColour = kMaxColour;
  WriteMode writeMode = WriteMode::kCopy;
  int x = 0;  // current position, viewport-relative
  int y = 0;
  int xAspect = 10000;
  int yAspect = 10000;
  Font font = Font::kDefault;
  Direction direction = Direction::kHorizontal;
  int textSize = 1;
  HorizontalJustify horizontal = HorizontalJustify::kLeft;
  VerticalJustify vertical = VerticalJustify::kTop;
};


// The active page and the rectangle (screen coordinates, inclusive) that drawing may touch.
struct Target {
  std::uint8_t* pixels;
  int stride;
  int originX;  // viewport origin
  int originY;
  int clipX1;
  int clipY1;
  int clipX2;
  int clipY2;

  bool Inside(int sx, int sy) const { return sx >= clipX1 && sx <= clipX2 && sy >= clipY1 && sy <= clipY2; }
  // Puts `colour` at the viewport point (x, y) if it lies inside the clip rectangle.
  void Put(int x, int y, int colour) const {
    const int sx = x + originX;
    const int sy = y + originY;
    if (Inside(sx, sy)) pixels[static_cast<std::size_t>(sy) * stride + sx] = static_cast<std::uint8_t>(colour & 15);
  }
  void Xor(int x, int y, int colour) const {
    const int sx = x + originX;
    const int sy = y + originY;
    if (Inside(sx, sy)) pixels[static_cast<std::size_t>(sy) * stride + sx] ^= static_cast<std::uint8_t>(colour & 15);
  }
  // A horizontal run x1..x2 (viewport coordinates) of `colour`, clipped.
  void Span(int x1, int x2, int y, int colour) const;
};

// The settings, and the target they give, kept until the screen, its active page or mode, or the
// viewport change (PutPixel of a whole page must not rebuild it for every pixel).
struct TargetCache {
  bool valid = false;
  const Screen* screen = nullptr;
  int page = 0;
  std::uint32_t modeSerial = 0;
  Target target{};
};

inline State theState;
inline TargetCache theTargetCache;

inline State& TheState() { return theState; }
inline void ForgetTarget() { theTargetCache.valid = false; }
const Target& RebuildTarget();

// The drawing target of the current settings.
inline const Target& CurrentTarget() {
  const Screen& screen = TheScreen();
  const TargetCache& c = theTargetCache;
  if (c.valid && c.screen == &screen && c.page == screen.activePage() && c.modeSerial == screen.modeSerial()) {
    return c.target;
  }
  return RebuildTarget();
}
// The colour that the fill style fills with.
int FillColourInUse();
// Puts a pixel of a line in the write mode.
void PutLinePixel(const Target& target, int x, int y);

}  // namespace qv::graph::internal
