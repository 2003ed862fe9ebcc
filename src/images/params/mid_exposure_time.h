// The arithmetic of the mid-exposure calculation: the start times of single exposures in
// clock time and UT, the entries of the exposure list, and the exposure-weighted mean of
// their mid-points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "images/image_param.h"

namespace qv {

// A time of day as the fields of the dialogs show it.
struct ClockTime {
  int hour = 0;
  int min = 0;
  int sec = 0;
  int msec = 0;  // thousandths of the second: only the mean of a series has them
  bool operator==(const ClockTime&) const = default;
};

// The start of a series proposed from the image parameters: the mid-exposure time (UT) less
// half the total exposure, turned back into clock time with the time zone (hours added to a
// clock time to obtain UT).
ClockTime ProposedSeriesStart(const ParamType& param, float TimeZone);

// The UT start of a single exposure that starts at h:m:s clock time on `date`.
ClockTime StartInUT(const ImageDateTime& date, double h, double m, double s, float TimeZone);

// The clock time at which the next exposure starts when one of `exposure` seconds starts at
// h:m:s: the end of this one.
ClockTime NextStart(const ImageDateTime& date, double h, double m, double s, double exposure);

// An entry of the exposure list: " hh:mm:ss - eeees", the exposure rounded to whole seconds
// and right-aligned in four characters. Entries sort by their start within one day.
std::string ExposureEntry(ClockTime utStart, double exposure);

struct MidExposure {
  ClockTime time;        // the mid-exposure time (UT), on the hours of one day
  long exposureSum = 0;  // the sum of the exposures (seconds)
};

// The exposure-weighted mean of the mid-points of the entries, rounded to the millisecond.
// Each mid-point is the start plus half the exposure; the mean is taken on the hours as
// written, so a series across midnight is not carried over it. Nothing when the exposures sum
// to 0 s (there is no weighted mean then) or an entry does not read as one.
std::optional<MidExposure> MeanMidExposure(const std::vector<std::string>& entries);

// Whether a sum of exposures differs by 1 s or more from the total exposure of the image
// header; a header without one (0) is never contradicted.
bool ExposureSumDiffers(long exposureSum, float headerExpTime);

}  // namespace qv
