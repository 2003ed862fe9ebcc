// The attributable of a tracklet: the place and the rate of motion on the sky of a short arc of
// one night at its mean time, with the observer's place and velocity then. It is what a night
// determines; the distance and the radial velocity are what it leaves open.
#pragma once

#include <vector>

#include "orbit_fit/prepared_observation.h"
#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

struct Attributable {
  double jdTT = 0.0;         // mean time of the tracklet
  double ra = 0.0, dec = 0.0;            // radians
  double raRate = 0.0, decRate = 0.0;    // radians per day (right ascension not times cos dec)
  Vector3 observer, observerVelocity;    // heliocentric (AU, AU/day)
};

// The attributable of `observations` (at least two, of one arc): straight lines in right
// ascension and declination against time, fitted by least squares.
Attributable AttributableOf(const std::vector<PreparedObservation>& observations);

// The unit vector towards ra, dec and its derivatives by ra and by dec.
Vector3 Direction(double ra, double dec);
Vector3 DirectionByRa(double ra, double dec);
Vector3 DirectionByDec(double ra, double dec);

// The state of the object at distance `rho` (AU) and radial velocity `rhoRate` (AU/day) from
// the observer: position and velocity when the light left it, which is `lightTime` days
// before the attributable's time.
State StateAtDistance(const Attributable& attributable, double rho, double rhoRate, double& lightTime);

}  // namespace qv::orbit_fit
