/*
 * Holds the graphics settings in TheState and turns them into the Target that drawing routines
 * write through: the active page's pixels, its stride, the viewport corner as origin, and a clip
 * rectangle. RebuildTarget stores the target together with the screen, active page and mode serial
 * it was built for. Routines that change the viewport call ForgetTarget. Init and SetMode map a
 * driver and mode number to a screen mode, enter it and reset every setting.
 */
#include "platform/graph/graph_state.h"

#include <algorithm>

namespace qv::graph {
namespace internal {

// The clip starts as the whole screen and, with clipping on, is cut to the viewport: viewport
// (100, 50)-(700, 400) on 640 x 350 clips to (100, 50)-(639, 349).
const Target& RebuildTarget() {
  Screen& screen = TheScreen();
  const State& s = TheState();
  Target t{screen.PagePixels(screen.activePage()), screen.width(), s.viewport.x1, s.viewport.y1,
           0, 0, screen.width() - 1, screen.height() - 1};
  if (s.viewport.clip) {
    t.clipX1 = std::max(t.clipX1, s.viewport.x1);
    t.clipY1 = std::max(t.clipY1, s.viewport.y1);
    t.clipX2 = std::min(t.clipX2, s.viewport.x2);
    t.clipY2 = std::min(t.clipY2, s.viewport.y2);
  }
  theTargetCache = {true, &screen, screen.activePage(), screen.modeSerial(), t};
  return theTargetCache.target;
}

// Takes origin-relative coordinates: a row outside the clip is dropped, the ends are put in order,
// cut to the clip and both filled. With origin x 100 and clip from 100, Span(-10, 20, ...) fills
// screen x 100..120.
void Target::Span(int x1, int x2, int y, int colour) const {
  const int sy = y + originY;
  if (sy < clipY1 || sy > clipY2) return;
  const int sx1 = std::max(std::min(x1, x2) + originX, clipX1);
  const int sx2 = std::min(std::max(x1, x2) + originX, clipX2);
  if (sx1 > sx2) return;
  std::fill(pixels + static_cast<std::size_t>(sy) * stride + sx1, pixels + static_cast<std::size_t>(sy) * stride + sx2 + 1,
            static_cast<std::uint8_t>(colour & 15));
}

int FillColourInUse() {
  const State& s = TheState();
  return s.fillStyle == FillStyle::kSolid ? s.fillColour : s.bkColour;
}

void PutLinePixel(const Target& target, int x, int y) {
  const State& s = TheState();
  // Lines and rectangles plot through here, so the write mode decides whether they replace the
  // colour or exclusive-or it in.
  if (s.writeMode == WriteMode::kXor) {
    target.Xor(x, y, s.colour);
  } else {
    target.Put(x, y, s.colour);
  }
}

}  // namespace internal

using internal::TheState;

namespace {

bool ModeOf(Driver driver, int mode, GraphicsMode& result) {
  if (driver == Driver::kVga) {
    if (mode != kVgaMode) return false;
    result = GraphicsMode::kVga640x350;
    return true;
  }
  switch (mode) {
    case kSvgaMode640x350: result = GraphicsMode::kSvga640x350; return true;
    case kSvgaMode800x600: result = GraphicsMode::kSvga800x600; return true;
    case kSvgaMode1280x1024: result = GraphicsMode::kSvga1280x1024; return true;
    default: return false;
  }
}

void ResetSettings(GraphicsMode mode) {
  internal::State& s = TheState();
  const ModeGeometry g = GeometryOf(mode);
  s.viewport = {0, 0, g.width - 1, g.height - 1, true};
  // The viewport has just changed, so the cached target with its old origin and clip must not be
  // used again.
  internal::ForgetTarget();
  s.colour = kMaxColour;
  s.bkColour = 0;
  s.fillStyle = FillStyle::kSolid;
  s.fillColour = kMaxColour;
  s.writeMode = WriteMode::kCopy;
  s.x = s.y = 0;
  // Pixels of 640 x 350 on a 4:3 monitor are taller than wide.
  s.xAspect = g.height == 350 ? 7750 : 10000;
  // With 7750 / 10000, a circle of radius 100 gets a vertical radius of lround(77.5) = 78 in the
  // circle code.
  s.yAspect = 10000;
  s.font = Font::kDefault;
  s.direction = Direction::kHorizontal;
  s.textSize = 1;
  s.horizontal = HorizontalJustify::kLeft;
  s.vertical = VerticalJustify::kTop;
}

}  // namespace

Result Init(Driver driver, int mode) {
  GraphicsMode graphicsMode;
  // The mode is checked before any state or the screen changes, which is how kInvalidMode leaves
  // both as they were.
  if (!ModeOf(driver, mode, graphicsMode)) return Result::kInvalidMode;
  internal::State& s = TheState();
  s.initialised = true;
  s.driver = driver;
  s.mode = mode;
  TheScreen().EnterGraphicsMode(graphicsMode);
  ResetSettings(graphicsMode);
  return Result::kOk;
}

// Keeps `initialised`, so SetMode can return to graphics, while IsGraphicsMode reports false
// because the screen is in text mode.
void RestoreTextMode() { TheScreen().EnterTextMode(); }

std::optional<ModeGeometry> GeometryOfMode(Driver driver, int mode) {
  GraphicsMode graphicsMode;
  if (!ModeOf(driver, mode, graphicsMode)) return std::nullopt;
  return GeometryOf(graphicsMode);
}

Result SetMode(int mode) {
  if (!TheState().initialised) return Result::kNotInitialised;
  return Init(TheState().driver, mode);
}

void Close() {
  TheScreen().EnterTextMode();
  // From here on, SetMode returns kNotInitialised until Init is called again.
  TheState().initialised = false;
}

bool IsGraphicsMode() { return TheState().initialised && TheScreen().InGraphicsMode(); }
Driver CurrentDriver() { return TheState().driver; }
int CurrentMode() { return TheState().mode; }
int MaxX() { return TheScreen().width() - 1; }
int MaxY() { return TheScreen().height() - 1; }

void SetActivePage(int page) { TheScreen().SetActivePage(page); }
void SetVisualPage(int page) { TheScreen().SetVisiblePage(page); }
int ActivePage() { return TheScreen().activePage(); }
int VisualPage() { return TheScreen().visiblePage(); }

void SetViewport(int x1, int y1, int x2, int y2, bool clip) {
  internal::State& s = TheState();
  s.viewport = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), clip};
  s.x = s.y = 0;
  internal::ForgetTarget();
}

Viewport GetViewport() { return TheState().viewport; }

void ClearDevice() {
  Screen& screen = TheScreen();
  // Fills the whole active page, whatever the viewport or clip.
  std::uint8_t* page = screen.PagePixels(screen.activePage());
  std::fill(page, page + static_cast<std::size_t>(screen.width()) * screen.height(),
            static_cast<std::uint8_t>(TheState().bkColour & 15));
  TheState().x = TheState().y = 0;
}

void ClearViewport() {
  internal::State& s = TheState();
  internal::Target t = internal::CurrentTarget();  // a copy: its clip changes below
  // Clearing always covers the viewport itself, clipping or not.
  t.clipX1 = std::max(0, s.viewport.x1);
  t.clipY1 = std::max(0, s.viewport.y1);
  t.clipX2 = std::min(TheScreen().width() - 1, s.viewport.x2);
  t.clipY2 = std::min(TheScreen().height() - 1, s.viewport.y2);
  // Span adds the origin back, so the clip bounds are turned into viewport coordinates first; the
  // result covers the viewport cut to the screen.
  for (int y = t.clipY1; y <= t.clipY2; ++y) t.Span(t.clipX1 - t.originX, t.clipX2 - t.originX, y - t.originY, s.bkColour);
  s.x = s.y = 0;
}

// Colours keep only their low four bits: 17 becomes 1 and -1 becomes 15.
void SetColour(int colour) { TheState().colour = colour & 15; }
int GetColour() { return TheState().colour; }
void SetBkColour(int colour) { TheState().bkColour = colour & 15; }
int GetBkColour() { return TheState().bkColour; }
void SetFillStyle(FillStyle style, int colour) {
  TheState().fillStyle = style;
  TheState().fillColour = colour & 15;
}
FillStyle GetFillStyle() { return TheState().fillStyle; }
int GetFillColour() { return TheState().fillColour; }
void SetWriteMode(WriteMode mode) { TheState().writeMode = mode; }
WriteMode GetWriteMode() { return TheState().writeMode; }

void SetAspectRatio(int xAspect, int yAspect) {
  // Non-positive values are ignored, which keeps the circle code's division by yAspect away from
  // zero.
  if (xAspect <= 0 || yAspect <= 0) return;
  TheState().xAspect = xAspect;
  TheState().yAspect = yAspect;
}

void GetAspectRatio(int& xAspect, int& yAspect) {
  xAspect = TheState().xAspect;
  yAspect = TheState().yAspect;
}

void SetPalette(int index, int dacEntry) { TheScreen().SetPaletteRegister(index, dacEntry); }
int GetPalette(int index) { return TheScreen().paletteRegister(index); }
void SetDacEntry(int entry, DacColour colour) { TheScreen().SetDacEntry(entry, colour); }

void SetDacBlock(int first, std::span<const DacColour> colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) TheScreen().SetDacEntry(first + static_cast<int>(i), colours[i]);
}

}  // namespace qv::graph
