/*
 * Formats the table fields as fixed-width strings. Angles are converted from radians to degrees,
 * hours or arcseconds and passed to FormatReal. The sexagesimal fields are split into whole units
 * and minutes.
 */
#include "ephem/table_fields.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/leading_zero.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Radians per hour to arcseconds per minute: divide by kDegToRad for degrees, multiply by 3600 for
// arcseconds, then divide by 60 for minutes.
constexpr double kRadToArcsecPerMinute = 3600.0 / 60.0 / kDegToRad;

// Whole units and the sixtieths of the fraction, "hh mm.mm" style, without carry.
std::string SexagesimalField(double value, int decimals, int width) {
  // trunc cuts toward zero, so callers pass values of 0 and up. For example, 1.9999 gives 1 and
  // 59.994 minutes, printed 59.99, while 1.99999 gives 60.00 minutes beside the 1.
  const double whole = std::trunc(value);
  std::string minutes = FormatReal((value - whole) * 60.0, 0, decimals);
  return ZeroPadInt(static_cast<std::int64_t>(whole), 2) + " " + LeadingZero(minutes, width);
}

}  // namespace

std::string SiteLine(const InitDataType& settings) {
  return " for " + settings.ObsName + " (" + FormatReal(std::fabs(settings.Long), 5, 3) +
         kDegreeSign + (settings.Long >= 0.0f ? "W, " : "E, ") +
         FormatReal(std::fabs(settings.Lat), 5, 3) + kDegreeSign +
         (settings.Lat >= 0.0f ? "N" : "S") + ")";
}

std::string BoxRule(int count) { return std::string(static_cast<std::size_t>(count), kBoxLine) + " "; }

std::string DegreesField(double radians, int width, int decimals) { return FormatReal(radians / kDegToRad, width, decimals); }

std::string RaField(double ra) { return "   " + SexagesimalField(ra / kDegToRad / 15.0, 2, 5); }

std::string DecField(double dec) {
  return std::string(dec < 0.0 ? "  -" : "  +") + SexagesimalField(std::fabs(dec) / kDegToRad, 1, 4);
}

std::string AirMassField(double airMass) {
  return airMass > 0.5 ? FormatReal(airMass, 7, 2) : "   ----";
}

std::string MotionField(double motion) { return FormatReal(motion * kRadToArcsecPerMinute, 8, 3); }

std::string TrackingField(float trackFreq, double motion) {
  // Only an exact zero is caught, so a very small motion still divides and gives a very large
  // time.
  if (motion == 0.0) return "        -";
  return FormatReal(trackFreq / (motion * kRadToArcsecPerMinute), 9, 1);
}

}  // namespace qv
