// The orbit of one object from its observations, by what they allow: from one night, ranging
// over the tracklet (the most probable orbit of the family, its spread and NEO score); from two
// or more nights, a preliminary orbit from ranging over the best-covered night, judged against
// the other nights, refined by least squares of all six elements.
#pragma once

#include <string>
#include <vector>

#include "ephem/orbit_type.h"
#include "orbit_fit/confidence_boundary.h"
#include "orbit_fit/least_squares.h"
#include "orbit_fit/line_of_variations.h"
#include "orbit_fit/prepared_observation.h"
#include "orbit_fit/ranging.h"

namespace qv::orbit_fit {

// Observations further apart than this (days) belong to different nights.
inline constexpr double kNightGap = 0.4;
// A fit whose residuals are on average this many times their uncertainties (root of the
// chi-square per degree of freedom), or that leaves out more than a third of the
// observations, does not describe one object.
inline constexpr double kNoSingleObjectSigmas = 10.0;

enum class OrbitMethod { kRanging, kLeastSquares };

struct OrbitSolution {
  bool ok = false;
  std::string error;                 // why there is no orbit, in words
  OrbitMethod method = OrbitMethod::kRanging;
  State state;                       // the orbit at epochJd (TT)
  double epochJd = 0.0;
  OrbitType elements;                // the same as perihelion elements at epochJd
  LeastSquaresFit fit;               // kLeastSquares: covariance and residuals
  std::vector<VariationPoint> variations;  // kLeastSquares: the line of variations
  std::vector<State> boundary;       // kLeastSquares: the 3-sigma region's boundary (at epochJd)
  Ranging ranging;                   // kRanging: the family
  std::vector<ObservationResidual> residuals;  // of every observation against `state`
  double rms_arcsec = 0.0;
  double neoScore = 0.0;             // 0..100
  int nights = 0;
  double arcDays = 0.0;
};

// The nights of `observations` (in the order of time): index ranges [first, last).
std::vector<std::pair<std::size_t, std::size_t>> Nights(const std::vector<PreparedObservation>& observations);

// The orbit of `observations` (of one object, in the order of time).
OrbitSolution DetermineOrbit(const std::vector<PreparedObservation>& observations);

// The NEO score of a fitted orbit: the share of 400 orbits drawn from its covariance
// (weighted by the population model) with q below 1.3 AU.
double NeoScoreOfFit(const LeastSquaresFit& fit);

}  // namespace qv::orbit_fit
