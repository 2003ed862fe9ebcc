// Periodic terms of the Sun and Moon theories. The arrays are generated at build time from
// the published tables in src/ephem/tables/ (see generate_series_tables.cmake); the sizes
// declared here are those of the published tables, and a table of another length does not
// build.
#pragma once

namespace qv {

// One VSOP87 term: a * cos(b + c * tau), tau in Julian millennia from J2000.0.
struct Vsop87Term {
  double a;  // amplitude: radians (L, B series) or AU (R series)
  double b;  // phase: radians
  double c;  // frequency: radians per Julian millennium
};

// VSOP87 version B, Earth, complete: heliocentric ecliptic longitude L, latitude B and
// radius R for the ecliptic and equinox J2000.0; series Xn is multiplied by tau^n. Terms in
// the published order of decreasing amplitude.
extern const Vsop87Term kEarthL0[623];
extern const Vsop87Term kEarthL1[379];
extern const Vsop87Term kEarthL2[144];
extern const Vsop87Term kEarthL3[23];
extern const Vsop87Term kEarthL4[11];
extern const Vsop87Term kEarthL5[4];
extern const Vsop87Term kEarthB0[184];
extern const Vsop87Term kEarthB1[134];
extern const Vsop87Term kEarthB2[62];
extern const Vsop87Term kEarthB3[14];
extern const Vsop87Term kEarthB4[6];
extern const Vsop87Term kEarthB5[2];
extern const Vsop87Term kEarthR0[523];
extern const Vsop87Term kEarthR1[290];
extern const Vsop87Term kEarthR2[134];
extern const Vsop87Term kEarthR3[20];
extern const Vsop87Term kEarthR4[9];
extern const Vsop87Term kEarthR5[2];

// A row of the Moon's longitude and distance terms: multipliers of the arguments D, M, M', F
// and the coefficients of sin (longitude, 1e-6 degree) and cos (distance, 1e-3 km).
// A zero coefficient stands for a term the theory does not have.
struct MoonDistanceTerm {
  double d, m, mPrime, f;
  double longitude;  // Sigma_l coefficient: 1e-6 degree
  double distance;   // Sigma_r coefficient: 1e-3 km
};

// A row of the Moon's latitude terms: multipliers of D, M, M', F and the coefficient of sin.
struct MoonLatitudeTerm {
  double d, m, mPrime, f;
  double latitude;  // Sigma_b coefficient: 1e-6 degree
};

// Truncated ELP-2000/82 as tabulated by Meeus (Astronomical Algorithms, 2nd ed., Tables
// 47.A and 47.B), rows in the book's order.
extern const MoonDistanceTerm kMoonLongitudeDistance[60];
extern const MoonLatitudeTerm kMoonLatitude[60];

}  // namespace qv
