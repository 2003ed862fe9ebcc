// The place where an orbit puts the object for one observation: the observer's heliocentric
// place at the time, the light time, and the astrometric right ascension and declination
// (J2000.0, no aberration: the reference stars share it), as the program's ephemerides give it.
#pragma once

#include "orbit_fit/observatory_codes.h"
#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

// The observer's heliocentric position at `jdTT` (AU, equator and equinox J2000.0): the
// Earth's centre from the Sun's geocentric place and the observatory on the turning Earth;
// `deltaT_s` is TT - UT (seconds). An observer without a fixed place stands at the Earth's
// centre.
Vector3 ObserverPosition(const Observatory& observatory, double jdTT, double deltaT_s);

// The object's place seen from `observer` at `jdTT`, the state being given at `epochJd` (TT).
// Returned: ra (radians, 0..2 pi), dec (radians), distance (AU, when the light left).
// Returns false when the orbit cannot be carried to the time.
bool PredictedPlace(const State& state, double epochJd, const Vector3& observer, double jdTT, double& ra,
                    double& dec, double& distance);

// The residual of an observed place against a computed one (arcseconds): right ascension
// times cos declination, and declination; the right ascensions may lie on either side of 0h.
void PlaceResidual(double observedRa, double observedDec, double computedRa, double computedDec, double& dRa_arcsec,
                   double& dDec_arcsec);

}  // namespace qv::orbit_fit
