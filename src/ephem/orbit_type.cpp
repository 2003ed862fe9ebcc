#include "ephem/orbit_type.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/obliquity.h"

namespace qv {

OrbitType Elem;

void OrbitType::InitVectors() {
  // Obliquity of the ecliptic of the elements' equinox (radians).
  const double eps = Epsilon(EquinoxJulianDate(T0));
  // Components of the unit vectors P (to the node) and Q (90 degrees further in the orbit
  // plane) on the equator (Meeus, Astronomical Algorithms, eq. 33.7).
  const double F = std::cos(o);
  const double G = std::sin(o) * std::cos(eps);
  const double H = std::sin(o) * std::sin(eps);
  const double P = -std::sin(o) * std::cos(i);
  const double Q = std::cos(o) * std::cos(i) * std::cos(eps) - std::sin(i) * std::sin(eps);
  const double R = std::cos(o) * std::cos(i) * std::sin(eps) + std::sin(i) * std::cos(eps);
  A1 = ArcTan2(F, P);
  B1 = ArcTan2(G, Q);
  C1 = ArcTan2(H, R);
  a2 = std::sqrt(F * F + P * P);
  b2 = std::sqrt(G * G + Q * Q);
  c2 = std::sqrt(H * H + R * R);
}

void OrbitType::ChangeAequinox(double jd0, double jd1) {
  T0 = static_cast<float>(EquinoxYear(jd1));
  // Starting equinox from J2000.0, and the interval to the new equinox (Julian centuries).
  const double T = (jd0 - JD2000) / kDaysPerJulianCentury;
  const double t = (jd1 - jd0) / kDaysPerJulianCentury;
  // Precession of the ecliptic: its inclination eta to the old ecliptic, the longitude Pi of
  // the axis of that rotation, and the general precession p in longitude.
  const double eta =
      ((47.0029 - 0.06603 * T + 0.000598 * T * T) * t + (-0.03302 + 0.000598 * T) * t * t +
       0.000060 * t * t * t) * kArcsecToRad;
  const double Pi = (174.876384 + (3289.4789 * T + 0.60622 * T * T -
                                   (869.8089 + 0.50491 * T) * t + 0.03536 * t * t) / 3600.0) * kDegToRad;
  const double p = ((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t +
                    (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t) * kArcsecToRad;

  // Meeus, Astronomical Algorithms, eq. 24.2.
  const double i0 = i;
  const double o0 = o;
  const double A = std::sin(i0) * std::sin(o0 - Pi);
  const double B = -std::sin(eta) * std::cos(i0) + std::cos(eta) * std::sin(i0) * std::cos(o0 - Pi);
  i = ArcSin(std::sqrt(A * A + B * B));
  if (i0 > kPi / 2.0) i = kPi - i;  // a retrograde orbit stays retrograde
  o = ArcTan2(A, B) + Pi + p;
  const double U = -std::sin(eta) * std::sin(o0 - Pi);
  const double V = std::sin(i0) * std::cos(eta) - std::cos(i0) * std::sin(eta) * std::cos(o0 - Pi);
  w += ArcTan2(U, V);
  InitVectors();
}

bool OrbitType::HasComputableOrbit() const {
  for (double value : {Tp, q, e, i, w, o, static_cast<double>(T0), static_cast<double>(m0),
                       static_cast<double>(kmag)}) {
    if (!std::isfinite(value)) return false;
  }
  return q >= kMinPerihelionDistance && q <= kMaxPerihelionDistance && e >= 0.0 &&
         e <= kMaxEccentricity && std::fabs(Tp - JD2000) <= kMaxPerihelionTimeFromJ2000;
}

double MeanMotion(double a) { return kGauss / (a * std::sqrt(a)); }

}  // namespace qv
