// The plate constants of the last measurement, kept for the information box and for a
// further object measured on the same plate.
#pragma once

namespace qv {

// Which plate model the constants are, and why the cross terms c and g were fitted or not.
enum class CrossTerms {
  kTooFewStars,     // fewer stars than the eight constants need with margin: six constants
  kNotDetermined,   // stars so placed that x*y is nearly a combination of x, y and 1
  kNotSignificant,  // fitted, but they did not lower the residuals beyond chance (F test)
  kFitted,          // significant: eight constants
};

struct MeasureInfoType {
  // Standard coordinates from pixel coordinates:
  // X = a*x + b*y + c*x*y + d, Y = e*x + f*y + g*x*y + h.
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  double e = 0.0, f = 0.0, g = 0.0, h = 0.0;
  // The photometric consistency figure of the same measurement (-10.0: no photometry).
  double gamma = -10.0;
  // The model of these constants: with the cross terms (eight constants) only when kFitted,
  // else c = g = 0 (six constants).
  CrossTerms crossTerms = CrossTerms::kTooFewStars;
};

extern MeasureInfoType MeasureInfo;

}  // namespace qv
