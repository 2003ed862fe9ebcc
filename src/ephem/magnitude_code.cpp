#include "ephem/magnitude_code.h"

#include <cmath>

namespace qv {

namespace {

// m0 in tenths and kmag in hundredths, rounded as the file rounds (halves to even).
double Tenths(float m0) { return std::nearbyint(static_cast<double>(m0) * 10.0); }
double Hundredths(float kmag) { return std::nearbyint(static_cast<double>(kmag) * 100.0); }

// Bounds of what the code holds, in tenths of a magnitude and hundredths of kmag. A negative
// m0 must stay below 20 in size, else it reads back as a negative kmag; with a negative kmag,
// m0 is stored as 100 - m0, which must be 20 or more, and 0 would lose the sign of kmag.
constexpr double kLowestMagnitude = -199.0;
constexpr double kHighestMagnitude = 999.0;
constexpr double kLowestMagnitudeWithNegativeSlope = 1.0;
constexpr double kHighestMagnitudeWithNegativeSlope = 800.0;
constexpr double kLowestSlope = -99.0;

}  // namespace

double MagnitudeCode(float m0, float kmag) {
  const double tenths = Tenths(m0);
  const double code = Hundredths(kmag) * 100.0 + std::fabs(tenths) / 10.0;
  return tenths < 0.0 ? -code : code;
}

void DecodeMagnitudeCode(double code, float& m0, float& kmag) {
  // Truncations toward zero, kept in doubles so that no code a file holds can overflow.
  double k = std::trunc(std::fabs(code) / 100.0);
  double magnitude = std::fabs(code) - 100.0 * k;
  if (code < 0.0) {
    if (magnitude >= 20.0) {
      // A negative slope with a positive magnitude: the code is 10000 kmag + m0 < 0.
      k = std::trunc(code / 100.0 + 100.0) - 100.0;
      magnitude = 100.0 - magnitude;
    } else {
      magnitude = -magnitude;
    }
  }
  m0 = static_cast<float>(magnitude);
  kmag = static_cast<float>(k / 100.0);
}

std::optional<std::string> MagnitudeEntryProblem(bool comet, float m0, float kmag) {
  const double tenths = Tenths(m0);
  const double hundredths = Hundredths(kmag);
  const std::string slope = comet ? "k" : "G";
  if (!std::isfinite(tenths) || !std::isfinite(hundredths)) {
    return "Abs. Magnitude and " + slope + " must be numbers.";
  }
  if (hundredths >= 0.0) {
    if (tenths < kLowestMagnitude || tenths > kHighestMagnitude) {
      return "Abs. Magnitude must lie between -19.9 and 99.9.";
    }
    return std::nullopt;
  }
  if (hundredths < kLowestSlope) return slope + " must not be below -0.99.";
  if (tenths < kLowestMagnitudeWithNegativeSlope || tenths > kHighestMagnitudeWithNegativeSlope) {
    return "With a negative " + slope + ", Abs. Magnitude must lie between 0.1 and 80.0.";
  }
  return std::nullopt;
}

}  // namespace qv
