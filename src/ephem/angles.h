// Angle functions that stay defined where the library functions fail or differ: arc sine and
// arc cosine of arguments rounded just beyond +-1, a two-argument arc tangent with a fixed
// range, a tangent that never divides by zero, and a power for positive bases.
#pragma once

namespace qv {

// Arc sine. Given x; returns radians in [-pi/2, pi/2]. |x| >= 1 gives pi/2 for x > 0 and
// -pi/2 otherwise, so a sine rounded to 1.0000001 does not fail.
double ArcSin(double x);

// Arc cosine. Given x; returns radians in [0, pi]. |x| >= 1 gives 0 for x > 0, pi otherwise.
double ArcCos(double x);

// Angle of the point (x, y): note y first. Returns radians in (-pi, pi]; (0, 0) gives 0.
// Unlike std::atan2 a negative zero y counts as zero, so (-0, -1) gives +pi.
double ArcTan2(double y, double x);

// Tangent of an angle in radians. Where cos x is exactly 0 the result is +1.7E35 (sin x >= 0)
// or -1.7E35 instead of a division by zero.
double Tan(double x);

// base raised to exponent, exp(exponent * ln base), for base > 0. A base of 0 with a
// positive exponent gives 0, the limit (the phase function of a body seen at zero phase
// angle needs it); a negative base gives NaN.
double Pwr(double base, double exponent);

}  // namespace qv
