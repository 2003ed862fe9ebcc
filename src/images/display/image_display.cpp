// Drawing the image on the graphics screen: scaled to fit, zoomed, and rotated.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/graph_app.h"
#include "graphics/graph_input.h"
#include "graphics/graph_win.h"
#include "images/display/display_scaling.h"
#include "images/display/image_display.h"
#include "graphics/svga_palette.h"
#include "platform/base/numeric.h"
#include "platform/graph/graph.h"

namespace qv {

namespace {

constexpr int kLargestColour = 15;

// Palette registers 0..15 show DAC entries 0..15, which get `palette`.
void ShowPaletteOnScreen(const DacPalette16& palette) {
  for (int i = 0; i < GraphColors; ++i) graph::SetPalette(i, i);
  SetVGAPalette16(palette);
}

// The colour of every 16-bit value under the current display settings, so that a frame of
// millions of pixels costs one LUT per value instead of one per pixel.
std::vector<std::uint8_t> ColourOfEveryValue(const ImageType& image) {
  std::vector<std::uint8_t> colours(65536);
  for (std::size_t value = 0; value < colours.size(); ++value) {
    colours[value] = static_cast<std::uint8_t>(LUT(image, static_cast<Word>(value), kLargestColour));
  }
  return colours;
}

// The image positions 1, 1 + step, 1 + 2 step, ... up to `last`, each rounded to the nearest
// pixel. Each is computed from its index, so that rounding errors do not add up over a row.
std::vector<int> SamplePositions(int last, double step) {
  std::vector<int> positions;
  for (long k = 0;; ++k) {
    const double position = 1.0 + static_cast<double>(k) * step;
    if (position > last) break;
    positions.push_back(static_cast<int>(Round(position)));
  }
  return positions;
}

}  // namespace

bool Display(const ImageType& image, int& X, int& Y, float Scale, bool Framed,
             bool useColorTable, const std::string& Title) {
  if (!image.Valid || !GraphicsStart()) return false;
  if (Framed) {
    X += 3;
    Y += 15;
  }
  ShowPaletteOnScreen(useColorTable ? image.Palette : GreyPalette());
  const double s = static_cast<double>(Scale) / std::max<int>(image.Binning, 1);
  // A scale of 0 (or less) would never step through the frame.
  if (!(s > 0)) return false;
  const double step = 1.0 / s;
  const int x2 = X + static_cast<int>(Trunc(image.Param.cols * s));
  const int y2 = Y + static_cast<int>(Trunc(image.Param.rows * s));
  if (Framed) DrawFrame(X, Y, x2, y2, WideFrame, Title);

  const std::vector<int> columns = SamplePositions(image.Param.cols, step);
  const std::vector<int> rows = SamplePositions(image.Param.rows, step);
  const std::vector<std::uint8_t> colours = ColourOfEveryValue(image);
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const Word* row = image.Row(rows[j]);
    const int screenY = Y + static_cast<int>(j);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Word value = row != nullptr ? row[columns[i] - 1] : 0;
      graph::PutPixel(X + static_cast<int>(i), screenY, colours[value]);
    }
    if (EscPressed()) return false;
  }
  return true;
}

bool DisplayZoomed(const ImageType& image, std::uint8_t Zoom, int& X, int& Y, int X0, int Y0,
                   int W, int H, bool Framed, const std::string& Title) {
  if (!image.Valid || !GraphicsStart()) return false;
  if (Framed) {
    X += 3;
    Y += 15;
  }
  ShowPaletteOnScreen(image.Palette);
  if (Framed) DrawFrame(X, Y, Zoom * W + X - 1, Zoom * H + Y - 1, WideFrame, Title);
  if (Zoom == 0) return true;  // every square would be empty

  KeepColours kept;
  const int lastRow = std::min(Y0 + H - 1, static_cast<int>(image.Param.rows));
  const int lastColumn = std::min(X0 + W - 1, static_cast<int>(image.Param.cols));
  for (int y = Y0, screenY = Y; y <= lastRow; ++y, screenY += Zoom) {
    for (int x = X0, screenX = X; x <= lastColumn; ++x, screenX += Zoom) {
      graph::SetFillStyle(graph::FillStyle::kSolid, LUT(image, image.GetPixel(x, y), kLargestColour));
      graph::Bar(screenX, screenY, screenX + Zoom - 1, screenY + Zoom - 1);
    }
    if (EscPressed()) return false;
  }
  return true;
}

bool DisplayRot(const ImageType& image, int CX, int CY, int SX, int SY, float Angle) {
  if (!image.Valid || !GraphicsStart()) return false;
  const int b = std::max<int>(image.Binning, 1);
  const double c = std::cos(static_cast<double>(Angle));
  const double s = std::sin(static_cast<double>(Angle));
  const double blockPixels = static_cast<double>(b) * b;
  // The screen row of the last pixel put; a pixel that starts a new row is put twice, the
  // second time one column to the left, to fill the holes a rotation leaves at row changes.
  long long previousRow = SY;
  for (int r = 1; r <= image.Param.rows; r += b) {
    for (int k = 1; k <= image.Param.cols; k += b) {
      double sum = 0;
      for (int y = r; y < r + b; ++y) {
        for (int x = k; x < k + b; ++x) sum += image.GetPixel(x, y);
      }
      const int colour = LUT(image, static_cast<Word>(Round(sum / blockPixels)), kLargestColour);
      const int dx = (k - CX) / b;  // C++ division truncates toward zero, as required
      const int dy = (r - CY) / b;
      const long long xr = Round(dx * c + dy * s);
      const long long yr = Round(-dx * s + dy * c);
      const int screenX = SX - 1 + static_cast<int>(xr);
      const int screenY = SY - 1 + static_cast<int>(yr);
      graph::PutPixel(screenX, screenY, colour);
      if (yr != previousRow) {
        graph::PutPixel(screenX - 1, screenY, colour);
        previousRow = yr;
      }
    }
    if (EscPressed()) return false;
  }
  return true;
}

}  // namespace qv
