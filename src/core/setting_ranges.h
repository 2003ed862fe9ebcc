// The range of every number the settings hold. The option dialogs check what is typed against
// these, and reading QUELVARA.INI gives a value outside its range its default, so a damaged
// file cannot put a number into a report or a chart that no dialog would have let through.
#pragma once

namespace qv {

struct ValueRange {
  float min;
  float max;
  // Compared in single precision, as the settings keep the value: "0.3" read from the file
  // must pass where 0.3f is the bound. A NaN is outside every range.
  bool Holds(double value) const {
    const float single = static_cast<float>(value);
    return single >= min && single <= max;
  }
  // The nearest value in the range: what a setting taken from elsewhere (not typed) keeps.
  float Nearest(double value) const {
    const float single = static_cast<float>(value);
    return single < min ? min : single > max ? max : single;
  }
};

// Observatory
inline constexpr ValueRange kLongitudeRange{-180.0f, 360.0f};
inline constexpr ValueRange kLatitudeRange{-89.9f, 89.9f};
inline constexpr ValueRange kHeightRange{0.0f, 8848.0f};
inline constexpr ValueRange kTimeZoneRange{-24.0f, 24.0f};
inline constexpr ValueRange kTrackFreqRange{-99999999.0f, 99999999.0f};
// Camera
inline constexpr ValueRange kPixelSizeRange{0.0f, 100.0f};
// A focal length of 0 would make every image scale infinite; 0.1 mm is the least the
// dialog's one decimal shows.
inline constexpr ValueRange kFocalLengthRange{0.1f, 20000.0f};
// Settings dialog
inline constexpr ValueRange kResidualLimitRange{0.3f, 10.0f};  // position (") and magnitude
inline constexpr ValueRange kDeltaTRange{-999.0f, 999.0f};
// The zooms the settings dialog offers are 3, 7 and 11; values between show the nearest below.
inline constexpr ValueRange kZoomRange{3.0f, 14.0f};
// Star chart: the dialog takes the field's height; its width is 4:3 of that.
inline constexpr ValueRange kChartFieldRange{1.0f, 1800.0f};
inline constexpr ValueRange kChartFieldWidthRange{1.0f, 2400.0f};
inline constexpr ValueRange kChartRotationRange{-360.0f, 360.0f};
inline constexpr ValueRange kChartMagnitudeRange{5.0f, 25.0f};
// Scans of the element files
inline constexpr ValueRange kScanMagnitudeRange{5.0f, 30.0f};
inline constexpr ValueRange kScanAltitudeRange{-90.0f, 80.0f};
// Printer: lines a page (0: no page breaks), kept in a byte
inline constexpr ValueRange kPrinterLinesRange{0.0f, 255.0f};

}  // namespace qv
