// The texts and sizes of the chart that need no screen: the title above the chart, the size
// of a star's symbol, and the lines of a star's information box.
#pragma once

#include <string>
#include <vector>

#include "catalogues/star_data.h"
#include "platform/base/cp437.h"

namespace qv {

// "α = 05h 34m 31s  δ = +22° 00' 52''  (26.7' x 20.0') ": the centre (ra hours, de degrees)
// to whole seconds, the field in arcminutes with one decimal.
std::string ChartTitle(double ra_hours, double de_deg, double fieldW_deg, double fieldH_deg);

// Radius (pixels) of the symbol of a star of magnitude `mag` on a chart of catalogue
// `catalog` (the selection the stars came from) with limit `magLimit`: the reference
// magnitude less `mag`, rounded. The reference is the catalogue's usual faint end (GSC 16,
// USNO 20, Tycho and ACT 11, UCAC4 16, Gaia DR3 18) when the limit reaches it, else the limit. 0 or less: a pixel.
// Within +-kLargestSymbolRadius, so that no magnitude (from a damaged file, say) asks for a
// circle that takes minutes to draw.
inline constexpr int kLargestSymbolRadius = 30;
int SymbolRadius(const std::string& catalog, float magLimit, float mag);

// Size of the information box (pixels).
inline constexpr int kInfoBoxWidth = 185;

// One line of the information box, placed relative to the first line's start: dx to the
// right, dy down (the text is left-aligned and centred vertically on its row).
struct InfoLine {
  int dx = 0;
  int dy = 0;
  std::string text;
  bool operator==(const InfoLine&) const = default;
};

struct InfoText {
  int height = 0;  // box height (pixels)
  std::vector<InfoLine> lines;
};

// The information box of `star` as catalogue `catalog` delivered it ("*TMP*" on a redraw,
// which counts as a catalogue of no particular kind).
InfoText StarInfoText(const StarDataType& star, const std::string& catalog);

// The catalogue's flag of `star` in words, or empty.
std::string FlagText(const StarDataType& star, const std::string& catalog);

// Top left corner of a box of w x h for the star at (px, py): left of the star when it lies
// right of the chart centre and there is room, otherwise right of it; above the star when
// it lies below the centre and there is room, otherwise below it.
struct BoxCorner {
  int x = 0;
  int y = 0;
  bool operator==(const BoxCorner&) const = default;
};
BoxCorner InfoBoxCorner(int px, int py, int w, int h, int centreX, int centreY);

}  // namespace qv
