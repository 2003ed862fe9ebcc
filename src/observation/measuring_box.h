// The measuring box of the measurement and the texts of its panel: where the box may stand,
// how the keys change it, and what the panel lines say. No drawing here.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct MeasuringBox {
  int cx = 1, cy = 1;  // centre (image pixels, 1-based)
  int bw = 3, bh = 3;  // half sizes, 1..25
};

// Keeps the box centre within [bw+1, cols-bw-margin] x [bh+1, rows-bh-margin]: a step starts
// with margin 1, every event after it with margin 0.
void ClampBox(MeasuringBox& box, int cols, int rows, int margin);

// F1..F4 (steps of `binning`) and Shift+F1..Shift+F4 (steps of 1): narrower, wider, lower,
// higher. `key` is 1..4; `fine` when Shift is held.
void ResizeBox(MeasuringBox& box, int key, bool fine, int binning);

// Position threshold shown as T(pos): background + 3 sigma, raised to the display
// background when that is larger and the threshold is positive.
float PositionThreshold(float background, float sigma, std::uint16_t displayBackground);

// The display background moved by `delta` counts, kept within 0..65535.
std::uint16_t ShiftedBackground(std::uint16_t background, int delta);

// The panel lines.
std::string PanelTitle(bool photometry, int step, int entry, bool positionPending);
std::string PanelPositionLine(const MeasuringBox& box, std::uint16_t value);
std::string PanelThresholdLine(bool photometry, float background, float positionThreshold);
std::string PanelKeysLine(bool zoomed);
// The zoom window's line: the pixels of the threshold centroid and the place (pixels) that
// Enter would store.
std::string ZoomPlaceLine(int pixels, double x, double y);

}  // namespace qv
