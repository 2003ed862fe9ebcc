// The 16-colour graphics library: draws into the pages of TheScreen() the way the image and
// chart commands expect of a PC graphics library. Coordinates are pixels relative to the
// viewport's top left corner, y downwards; colours are indices 0..15 shown through the palette.
//
// Contents: drivers and modes; pages; viewport and clearing; colours, fill and write mode;
// pixels, lines and rectangles; circles and pie slices with the aspect ratio; text in the 8x8
// bitmap font and the stroked font; saving and restoring areas; palette and DAC.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen/screen.h"

namespace qv::graph {

// ---- Drivers and modes ------------------------------------------------------------------------
// The standard VGA driver knows mode 1 (640 x 350, 2 pages); the SVGA driver modes 2, 4 and 6
// (640 x 350, 800 x 600 and 1280 x 1024, 4 pages each).
enum class Driver { kVga, kSvga16 };
inline constexpr int kVgaMode = 1;
inline constexpr int kSvgaMode640x350 = 2;
inline constexpr int kSvgaMode800x600 = 4;
inline constexpr int kSvgaMode1280x1024 = 6;

enum class Result { kOk, kInvalidMode, kNotInitialised };

// Switches the screen to the driver's mode and resets every setting below (viewport the whole
// screen, colour 15, background 0, solid fill in 15, copy mode, default font size 1
// horizontal, left/top justification, current position (0, 0), the mode's aspect ratio).
// kInvalidMode leaves the screen as it was.
Result Init(Driver driver, int mode);
// Back to the text screen; the driver and mode are kept for SetMode.
void RestoreTextMode();
// Into graphics again with `mode` of the current driver (settings reset as by Init).
Result SetMode(int mode);
// The size and pages of `mode` of `driver`; nothing when the driver has no such mode.
std::optional<ModeGeometry> GeometryOfMode(Driver driver, int mode);
// Leaves graphics (text screen) and forgets the driver.
void Close();
bool IsGraphicsMode();
Driver CurrentDriver();
int CurrentMode();
int MaxX();  // largest x of the screen (width - 1)
int MaxY();
inline constexpr int kMaxColour = 15;

// ---- Pages ----------------------------------------------------------------------------------
void SetActivePage(int page);  // drawing goes here
void SetVisualPage(int page);  // this one is shown
int ActivePage();
int VisualPage();

// ---- Viewport and clearing ------------------------------------------------------------------
struct Viewport {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool clip = true;
};
// Screen coordinates of the corners; with `clip` drawing outside is cut off (drawing outside
// the screen is always cut off). The current position moves to (0, 0).
void SetViewport(int x1, int y1, int x2, int y2, bool clip);
Viewport GetViewport();
// The whole active page in the background colour (the viewport stays); current position (0, 0).
void ClearDevice();
// The viewport in the background colour; current position (0, 0).
void ClearViewport();

// ---- Colours, fill and write mode -------------------------------------------------------------
void SetColour(int colour);
int GetColour();
void SetBkColour(int colour);  // the colour of clearing
int GetBkColour();
enum class FillStyle { kEmpty, kSolid };  // kEmpty fills with the background colour
void SetFillStyle(FillStyle style, int colour);
FillStyle GetFillStyle();
int GetFillColour();
// Lines, line-to and rectangles either replace the pixels or exclusive-or the colour into
// them (drawing twice in kXor restores the page). Other drawing always replaces.
enum class WriteMode { kCopy, kXor };
void SetWriteMode(WriteMode mode);
WriteMode GetWriteMode();

// ---- Pixels, lines and rectangles -------------------------------------------------------------
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen
// Both end points included; the pixels are the same whether clipped or not.
void Line(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);  // a line from the current position, which then moves to (x, y)
int GetX();
int GetY();
void Rectangle(int x1, int y1, int x2, int y2);  // outline in the colour, each pixel once
void Bar(int x1, int y1, int x2, int y2);        // filled with the fill style, no outline

// ---- Circles and pie slices -------------------------------------------------------------------
// The vertical radius is the horizontal one times xAspect / yAspect, so circles look round on
// the monitor of the mode (640 x 350: 7750 / 10000; the larger modes: 10000 / 10000).
void SetAspectRatio(int xAspect, int yAspect);
void GetAspectRatio(int& xAspect, int& yAspect);
void Circle(int x, int y, int radius);
// The sector from `startDegrees` to `endDegrees` (counter-clockwise, 0 = to the right),
// filled with the fill style and outlined (arc and both radii) in the colour. 0..360 is a
// filled ellipse.
void PieSlice(int x, int y, int startDegrees, int endDegrees, int radius);

// ---- Text ---------------------------------------------------------------------------------------
enum class Font { kDefault, kSmall };  // 8x8 bitmap; stroked (Hershey simplex)
enum class Direction { kHorizontal, kVertical };  // vertical text reads upwards
enum class HorizontalJustify { kLeft, kCentre, kRight };
enum class VerticalJustify { kBottom, kCentre, kTop };
// Size 1..10: the bitmap font is 8 x size pixels a character; the stroked font's capitals are
// 2 x size pixels tall.
void SetTextStyle(Font font, Direction direction, int size);
void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);
// Text (CP437) in the colour at (x, y), placed by the justification: x is the left edge, the
// centre or the right edge; y the bottom row (the baseline of the stroked font), the middle or
// the top row (of the capitals of the stroked font). Only the strokes are drawn.
void OutTextXY(int x, int y, std::string_view text);
// At the current position, which moves past the text when it is left-justified horizontal text.
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// ---- Saving and restoring areas ---------------------------------------------------------------
struct SavedArea {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};
// Bytes needed to save the rectangle (x1, y1)-(x2, y2) with GetImage.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
SavedArea GetImage(int x1, int y1, int x2, int y2);
// Puts a saved area back with its top left corner at (x, y).
void PutImage(int x, int y, const SavedArea& area);

// ---- Palette and DAC ----------------------------------------------------------------------------
void SetPalette(int index, int dacEntry);  // palette register index -> DAC entry (0..15)
int GetPalette(int index);
void SetDacEntry(int entry, DacColour colour);
// DAC entries first, first + 1, ... from `colours` in one go.
void SetDacBlock(int first, std::span<const DacColour> colours);

}  // namespace qv::graph
