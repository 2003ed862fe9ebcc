// Systematic ranging of a short arc: the distance and the radial velocity that one night's
// tracklet leaves open are sampled on a grid (distance from 0.002 to 100 AU evenly in its
// logarithm, radial velocity evenly over the range that keeps the orbit bound to the Sun);
// each node is an orbit through the tracklet's attributable, judged by how well it fits every
// observation. The family gives the most probable orbit, the spread of the places on the
// following nights and the NEO score.
#pragma once

#include <vector>

#include "orbit_fit/attributable.h"
#include "orbit_fit/prepared_observation.h"
#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

// One orbit of the family.
struct RangingNode {
  State state;               // at epochJd
  double epochJd = 0.0;      // TT
  double rho = 0.0;          // distance from the observer (AU)
  double chiSquare = 0.0;    // weighted sum of squares of the residuals of the observations
  double likelihood = 0.0;   // exp(-(chiSquare - best) / 2)
  double population = 0.0;   // PopulationDensity of the orbit
  double perihelion = 0.0;   // q (AU)
};

struct RangingGrid {
  int distances = 80;        // nodes in distance
  int rates = 40;            // nodes in radial velocity at each distance
};

// Nodes whose chi-square exceeds the best by more than this are not plausible (a 3-sigma
// region of two parameters).
inline constexpr double kPlausibleChiSquare = 11.8;

struct Ranging {
  bool ok = false;
  Attributable attributable;        // of the tracklet ranged over
  std::vector<RangingNode> nodes;   // the plausible ones
  int mostProbable = -1;            // index of the node of largest likelihood times population
  double neoScore = 0.0;            // 0..100
};

// Ranges over the attributable of `tracklet` (two or more observations of one night); the
// chi-square of each node is taken against `judgedBy` (the tracklet itself, or every
// observation of the object).
Ranging RangeTracklet(const std::vector<PreparedObservation>& tracklet,
                      const std::vector<PreparedObservation>& judgedBy, const RangingGrid& grid = {});

// The NEO score of a family: 100 times the share, weighted by likelihood and population, of
// its orbits with q below kNeoPerihelion.
double NeoScore(const std::vector<RangingNode>& nodes);

}  // namespace qv::orbit_fit
