// The orbit fitted to the observations by least squares of all six elements (the heliocentric
// position and velocity at an epoch), two-body motion around the Sun with light time and the
// observer's topocentric place. Each observation is weighted by its uncertainty; observations
// farther than the rejection threshold from the fit are left out one at a time (the worst
// first) and taken back when a later fit brings them within it.
#pragma once

#include <string>
#include <vector>

#include "orbit_fit/matrix6.h"
#include "orbit_fit/prepared_observation.h"
#include "orbit_fit/vector3.h"

namespace qv::orbit_fit {

// The residual of an observation, in the units of its uncertainty (the root of the sum of the
// squares of both coordinates), beyond which it is rejected as an outlier. For errors that
// are normal the chance of a good observation beyond it is exp(-8) = 0.03 %.
inline constexpr double kRejectionSigmas = 4.0;

struct ObservationResidual {
  double dRa_arcsec = 0.0;   // observed less computed, times cos dec
  double dDec_arcsec = 0.0;
  double sigmas = 0.0;       // normalised size, against kRejectionSigmas
  bool rejected = false;     // left out of the fit as an outlier
};

struct LeastSquaresFit {
  bool ok = false;
  std::string error;               // why no orbit was fitted, in words
  State state;                     // at epochJd
  double epochJd = 0.0;            // TT
  Matrix6 covariance{};            // of the state (AU, AU/day)
  std::vector<ObservationResidual> residuals;  // one per observation, in their order
  double rms_arcsec = 0.0;         // of the observations used, both coordinates
  double chiSquarePerDegree = 0.0; // weighted sum of squares over the degrees of freedom
  int used = 0;                    // observations in the fit
  int iterations = 0;
};

// Fits an orbit to `observations` (at least three) starting from `start` at `epochJd` (TT).
// `rejectOutliers` false keeps every observation (for a check against all of them).
LeastSquaresFit FitOrbit(const std::vector<PreparedObservation>& observations, const State& start, double epochJd,
                         bool rejectOutliers = true);

// The residuals of every observation against the orbit `state` at `epochJd`; false when the
// orbit cannot be carried to an observation's time.
bool Residuals(const std::vector<PreparedObservation>& observations, const State& state, double epochJd,
               std::vector<ObservationResidual>& residuals);

// The weighted residuals (residual over uncertainty, right ascension and declination of each
// observation in turn) of the observations marked in `use`; false when the orbit cannot reach
// one of them.
bool WeightedResiduals(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use,
                       const State& state, double epochJd, std::vector<double>& out);

// The normal equations N = J^T J and b = J^T r of the weighted residuals `residuals` at `state`
// (J, their derivatives by the six numbers of the state, by central differences).
bool NormalEquations(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use,
                     const State& state, double epochJd, const std::vector<double>& residuals, Matrix6& normal,
                     Vector6& right);

// The steps of the numerical derivatives by the six numbers of `state`: 1e-7 of its distance
// and of its speed, small against any orbit's uncertainty, large against the rounding of the
// propagation (1e-14).
Vector6 DerivativeSteps(const State& state);

// The state vector as six numbers and back.
Vector6 AsVector(const State& state);
State AsState(const Vector6& v);

}  // namespace qv::orbit_fit
