/*
 * Angle helpers built on std::atan, std::exp and std::log, with the edges of each function's
 * domain handled before the library call.
 */
#include "ephem/angles.h"

#include <cmath>

#include "ephem/constants.h"

namespace qv {

double ArcSin(double x) {
  if (std::fabs(x) >= 1.0) return x > 0.0 ? kPi / 2.0 : -kPi / 2.0;
  return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCos(double x) {
  if (std::fabs(x) >= 1.0) return x > 0.0 ? 0.0 : kPi;
  return kPi / 2.0 - std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcTan2(double y, double x) {
  // Both zero would make b / a below divide 0 by 0.
  if (y == 0.0 && x == 0.0) return 0.0;
  const double a = std::fabs(y);
  const double b = std::fabs(x);
  // The arc tangent of the smaller over the larger keeps the quotient within [0, 1].
  double f = a >= b ? kPi / 2.0 - std::atan(b / a) : std::atan(a / b);
  // Folding by quadrant: (y, x) = (1, -1) gives f = pi/4, then pi - pi/4 = 3pi/4.
  if (x < 0.0) f = kPi - f;
  if (y < 0.0) f = -f;
  return f;
}

double Tan(double x) {
  const double c = std::cos(x);
  const double s = std::sin(x);
  if (c == 0.0) return s >= 0.0 ? 1.7E35 : -1.7E35;
  return s / c;
}

double Pwr(double base, double exponent) {
  if (base == 0.0 && exponent > 0.0) return 0.0;
  return std::exp(exponent * std::log(base));
}

}  // namespace qv
