// The plate constants of the last measurement, kept for the information box and for a
// further object measured on the same plate.
#pragma once

namespace qv {

struct MeasureInfoType {
  // Standard coordinates from pixel coordinates:
  // X = a*x + b*y + c*x*y + d, Y = e*x + f*y + g*x*y + h.
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  double e = 0.0, f = 0.0, g = 0.0, h = 0.0;
  // The photometric consistency figure of the same measurement (-10.0: no photometry).
  double gamma = -10.0;
  // More than four stars were fitted, but so placed that the cross terms c and g could not
  // be determined; they were left at 0 (six constants, as with four stars).
  bool crossTermsDropped = false;
};

extern MeasureInfoType MeasureInfo;

}  // namespace qv
