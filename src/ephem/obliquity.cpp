#include "ephem/obliquity.h"

#include "ephem/constants.h"

namespace qv {

double Epsilon(double jd) {
  // Interval from J2000.0 (Julian centuries).
  const double t = (jd - JD2000) / kDaysPerJulianCentury;
  const double degrees = 23.43929111 - t * (46.815 + t * (0.00059 - 0.001813 * t)) / 3600.0;
  return degrees * kDegToRad;
}

}  // namespace qv
