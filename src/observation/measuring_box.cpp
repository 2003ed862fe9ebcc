/*
 * Keeps the measuring box inside the frame, resizes it, and writes the text of the measuring
 * panel. bw and bh are half sizes, so the box spans 2*bw+1 by 2*bh+1 pixels about cx, cy. ClampBox
 * and ResizeBox change a MeasuringBox in place, and the Panel functions print those same values.
 * Intensities are 16-bit counts, kept within 0..65535.
 */
#include "observation/measuring_box.h"

#include <algorithm>

#include "core/text_utils.h"
#include "ephem/leading_zero.h"
#include "platform/base/numeric.h"
#include "reduction/centroid.h"

namespace qv {

namespace {

constexpr int kMaxCounts = 65535;

std::string ZeroFilled(double value) {
  std::string text = FormatReal(value, 0, 1);
  LeadingZero(text, 7);
  return text;
}

// Widening stops at maxBoxSize, and narrowing happens only when the half size exceeds the step, so
// it never falls below its current value when that is at most the step.
int Resized(int half, int step, bool wider) {
  if (wider) return half + step <= maxBoxSize ? half + step : half;
  return half > step ? half - step : half;
}

}  // namespace

void ClampBox(MeasuringBox& box, int cols, int rows, int margin) {
  // The centre stays at least bw+1 from the left edge and bw+margin from the right. On a frame too
  // narrow for both, the max lets the lower bound win, so the range passed to std::clamp is never
  // inverted.
  box.cx = std::clamp(box.cx, box.bw + 1, std::max(box.bw + 1, cols - box.bw - margin));
  box.cy = std::clamp(box.cy, box.bh + 1, std::max(box.bh + 1, rows - box.bh - margin));
}

void ResizeBox(MeasuringBox& box, int key, bool fine, int binning) {
  // Coarse steps follow the binning, at least 1. For example, binning 2 and key 2 widen a 5-pixel
  // box to 9.
  const int step = fine ? 1 : std::max(binning, 1);
  // Keys 1 and 2 narrow and widen the box, keys 3 and 4 lower and raise it; any other key does
  // nothing.
  switch (key) {
    case 1: box.bw = Resized(box.bw, step, false); break;
    case 2: box.bw = Resized(box.bw, step, true); break;
    case 3: box.bh = Resized(box.bh, step, false); break;
    case 4: box.bh = Resized(box.bh, step, true); break;
    default: break;
  }
}

float PositionThreshold(float background, float sigma, std::uint16_t displayBackground) {
  const float threshold = background + 3.0F * sigma;
  // A display background above background + 3 sigma replaces the threshold, unless that threshold
  // is 0 or less.
  return threshold > 0.0F && displayBackground > threshold ? static_cast<float>(displayBackground) : threshold;
}

std::uint16_t ShiftedBackground(std::uint16_t background, int delta) {
  // The sum is clamped as an int before the cast, so a delta past either end stops at 0 or 65535
  // instead of wrapping.
  return static_cast<std::uint16_t>(std::clamp(static_cast<int>(background) + delta, 0, kMaxCounts));
}

std::string PanelTitle(bool photometry, int step, int entry, bool positionPending) {
  std::string title = photometry ? "Position & Mag: " : "Position: ";
  if (step == 0) return title + "Measure Background";
  if (entry == 0) {
    // With photometry, the object's position is measured before its magnitude, and this title says
    // which of the two is pending.
    if (photometry && positionPending) return title + "Measure Object Position";
    return title + "Measure Object " + (photometry ? "Mag " : "");
  }
  return title + "Measure " + std::to_string(entry) + ". Reference Star";
}

std::string PanelPositionLine(const MeasuringBox& box, std::uint16_t value) {
  std::string height = std::to_string(2 * box.bh + 1);
  AddBlanks(height, 3);
  return " x: " + ZeroPadInt(box.cx, 4) + "  y: " + ZeroPadInt(box.cy, 4) + "  I: " + ZeroPadInt(value, 5) +
         "  Box: " + FormatInt(2 * box.bw + 1, 2) + " x " + height;
}

std::string PanelThresholdLine(bool photometry, float background, float positionThreshold) {
  return "T(mag): " + (photometry ? ZeroFilled(background) : std::string("-------")) +
         "  T(pos): " + ZeroFilled(positionThreshold);
}

std::string ZoomPlaceLine(int pixels, double x, double y) {
  return "Centroid from " + std::to_string(pixels) + (pixels == 1 ? " Pixel:" : " Pixels:") + "  x = " +
         FormatReal(x, 0, 2) + " y = " + FormatReal(y, 0, 2);
}

std::string PanelKeysLine(bool zoomed) {
  return std::string("F1..F4-Box Size  F5..F6-Brightness  F7-Img.Cent.  ") + (zoomed ? "Esc-Exit" : "F8-Zoom");
}

}  // namespace qv
