/*
 * Praecess uses the three angles that PraecessKonst computes for one pair of equinoxes, passed in
 * the same order zeta, z, theta, so one call to PraecessKonst serves any number of positions.
 */
#include "ephem/precession.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"

namespace qv {

void PraecessKonst(double jd0, double jd1, double& zeta, double& z, double& theta) {
  // Starting equinox from J2000.0, and the interval to the final equinox (Julian centuries).
  const double T = (jd0 - JD2000) / kDaysPerJulianCentury;
  // t runs from jd0, not from J2000.0, so jd0 == jd1 gives all three angles 0 and Praecess leaves
  // the position as it was.
  const double t = (jd1 - jd0) / kDaysPerJulianCentury;
  // The angles in arcseconds.
  const double zeta_arcsec = (2306.2181 + 1.39656 * T - 0.000139 * T * T) * t +
                             (0.30188 - 0.000345 * T) * t * t + 0.017998 * t * t * t;
  // z has the same linear term as zeta and differs from it only from t squared on.
  const double z_arcsec = zeta_arcsec + (0.79280 + 0.000411 * T) * t * t + 0.000205 * t * t * t;
  const double theta_arcsec = (2004.3109 - 0.85330 * T - 0.000217 * T * T) * t -
                              (0.42665 + 0.000217 * T) * t * t - 0.041833 * t * t * t;
  zeta = zeta_arcsec * kArcsecToRad;
  z = z_arcsec * kArcsecToRad;
  theta = theta_arcsec * kArcsecToRad;
}

void Praecess(double zeta, double z, double theta, double& ra, double& dec) {
  const double u = std::cos(dec) * std::sin(ra + zeta);
  const double v = std::cos(theta) * std::cos(dec) * std::cos(ra + zeta) -
                   std::sin(theta) * std::sin(dec);
  const double w = std::sin(theta) * std::cos(dec) * std::cos(ra + zeta) +
                   std::cos(theta) * std::sin(dec);
  // Adding z after the arctangent can take the sum outside 0..2 pi, which the two loops bring
  // back.
  ra = ArcTan2(u, v) + z;
  while (ra < 0.0) ra += kTwoPi;
  while (ra > kTwoPi) ra -= kTwoPi;
  // The rotation keeps u squared + v squared + w squared at 1, so w stays within -1..1 apart from
  // rounding.
  dec = ArcSin(w);
}

}  // namespace qv
