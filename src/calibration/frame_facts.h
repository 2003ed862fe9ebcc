// What the header of a raw frame or a master says about how it was taken, as far as the
// calibration needs it: its kind (bias, dark, flat, light), exposure, sensor temperature,
// binning, filter and the colour filter mosaic of a one-shot colour camera. Read from FITS
// keywords and XISF keywords and properties as today's capture programs write them.
#pragma once

#include <optional>
#include <string>

namespace qv {

enum class FrameKind { kUnknown, kBias, kDark, kFlat, kLight };

// The order of the colour filters over the top left 2 x 2 pixels of the sensor, row by row.
enum class BayerPattern { kNone, kRGGB, kBGGR, kGRBG, kGBRG };

// The colour filter of the mosaic over pixel (x, y) (1-based) of a frame whose mosaic is
// `pattern`, shifted by the offsets: 0 red, 1 green, 2 blue.
int BayerColourAt(BayerPattern pattern, int xOffset, int yOffset, int x, int y);

// "RGGB", ... ; "" for none.
const char* BayerName(BayerPattern pattern);
// The pattern named `text` (any case, blanks around ignored); kNone for another text.
BayerPattern BayerPatternNamed(const std::string& text);

struct CalibrationFacts {
  FrameKind kind = FrameKind::kUnknown;
  int cols = 0, rows = 0;
  std::optional<double> exposure_s;       // EXPTIME, EXPOSURE
  std::optional<double> temperature_c;    // CCD-TEMP (the sensor's), else SET-TEMP
  int xBinning = 1, yBinning = 1;         // XBINNING, YBINNING
  std::string filter;                     // FILTER, blanks cut; "" none
  BayerPattern bayer = BayerPattern::kNone;  // BAYERPAT, or the CFA of an XISF image
  int bayerXOffset = 0, bayerYOffset = 0;    // XBAYROFF, YBAYROFF (0 or 1)
};

// The kind an IMAGETYP value names ("Bias Frame", "DARK", "Flat Field", "Light Frame",
// "Master Dark", ...); kUnknown for another text.
FrameKind FrameKindNamed(const std::string& text);
// "bias", "dark", "flat", "light".
const char* FrameKindName(FrameKind kind);

// The facts of the FITS or XISF file `path`; nothing (and `error`) when it cannot be read.
std::optional<CalibrationFacts> ReadCalibrationFacts(const std::string& path, std::string& error);

}  // namespace qv
