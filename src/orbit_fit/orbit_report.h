// The text quelvara-orbit prints and writes for one object: the observations with their
// residuals and flags, the rejection threshold, the rms, the elements with their 3-sigma
// ranges, the NEO score, the element file line, the MPCORB line and the ephemeris of the next
// nights with its uncertainty ellipses.
#pragma once

#include <string>
#include <vector>

#include "ephem/orbit_type.h"
#include "orbit_fit/orbit_determination.h"
#include "orbit_fit/orbit_prediction.h"

namespace qv::orbit_fit {

struct EphemerisLine {
  double jdUtc = 0.0;
  PredictedPosition position;
};

// A Julian Date as "2026 11 14.93785" (the day with five decimals).
std::string DayText(double jd);
// Right ascension "03 47 12.34" and declination "+18 21 05.6" of radians.
std::string RaText(double ra);
std::string DecText(double dec);

// The lines of the observations and their residuals, with the threshold and the rms.
std::vector<std::string> ResidualLines(const OrbitSolution& solution, const std::vector<PreparedObservation>& observations);

// The lines of the elements with their ranges, H and the NEO score.
std::vector<std::string> ElementLines(const OrbitSolution& solution, const OrbitType& elements);

// The ephemeris table for `station`.
std::vector<std::string> EphemerisLines(const std::vector<EphemerisLine>& ephemeris, const std::string& station);

}  // namespace qv::orbit_fit
