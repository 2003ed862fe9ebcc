// A light frame calibrated: the dark plan's level taken off, divided by the master flat, the
// bad pixels corrected cosmetically (and kept in a mask, so that what measures leaves them
// out) and, for a colour camera, the mosaic turned into one brightness frame.
#pragma once

#include <optional>
#include <string>

#include "calibration/bad_pixel_map.h"
#include "calibration/bayer_luminance.h"
#include "calibration/float_frame.h"
#include "calibration/master_frame.h"
#include "images/readers/frame_read.h"

namespace qv {

// The masters that calibrate a frame, with the map of their bad pixels.
struct CalibrationMasters {
  std::optional<MasterFrame> bias, dark, flat;
  BadPixelMap badPixels;
  bool Any() const { return bias || dark || flat; }
};

// A master flat with more than this share of its pixels at or below zero is no flat of the
// camera (a frame of the closed cover, or one cut off): it is refused, not divided by. Fewer
// are dead pixels and columns, which the bad-pixel map takes out.
inline constexpr double kMostZeroFlatShare = 0.05;

struct CalibratedFrame {
  FloatFrame frame;   // counts as a frame without bias, dark current and vignetting would hold
  BadPixelMask bad;   // the pixels left out of what is measured (empty: none)
  std::string text;   // what was done: "dark 60 s, flat, 12 bad pixels corrected, luminance"
};

struct CalibrationChoices {
  MosaicOutput mosaic = MosaicOutput::kLuminance;
  int threads = 1;
};

// Why the master flat `flat` cannot be divided by ("" when it can): more than
// kMostZeroFlatShare of its pixels at or below zero.
std::string FlatRefusal(const MasterFrame& flat);

// Calibrates the raw frame `raw` of the file `path` (facts `facts`) with `masters`; nothing
// and `refusal` (naming the files) when a master does not fit it (size, binning, mosaic), its
// dark cannot be used, or its flat holds zeros. A raw pixel at the top of the 16-bit range is
// saturated and stays so (+infinity), whatever the flat would make of it.
std::optional<CalibratedFrame> CalibrateFrame(const FrameRead& raw, const CalibrationFacts& facts,
                                              const std::string& path, const CalibrationMasters& masters,
                                              const CalibrationChoices& choices, std::string& refusal);

// Puts `calibrated` into `frame` in place of its raw pixels: rounded to 16 bits (below zero
// 0, saturated 65535), in the file's own units (no value spreading), the bad pixels' mask
// beside them.
void StoreCalibrated(const CalibratedFrame& calibrated, FrameRead& frame);

}  // namespace qv
