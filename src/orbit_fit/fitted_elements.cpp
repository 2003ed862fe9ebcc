/*
 * Turns an orbit solution into the program's element record and estimates its absolute magnitude.
 * AbsoluteMagnitude carries the solution to each observation that is used and has a magnitude. It
 * averages the gap between that magnitude and the H, G prediction made with H = 0. FittedElements
 * moves the state to a 0h TT epoch, converts it to elements and fills in the magnitude, the names
 * and the source.
 */
#include "orbit_fit/fitted_elements.h"

#include <cmath>
#include <limits>

#include "ephem/orbit_position.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/state_elements.h"
#include "orbit_fit/two_body.h"

namespace qv::orbit_fit {

namespace {

// The magnitude given to elements without a measured one: faint, as new objects are.
constexpr double kUnknownMagnitude = 20.0;
// Field widths of the element file's names.
constexpr std::size_t kNameLength = 10;

}  // namespace

double AbsoluteMagnitude(const OrbitSolution& solution, const std::vector<PreparedObservation>& observations) {
  double sum = 0.0;
  int count = 0;
  for (std::size_t k = 0; k < observations.size(); ++k) {
    const PreparedObservation& o = observations[k];
    // The size check lets a solution whose residuals are shorter than the observations still count
    // the rest.
    if (!std::isfinite(o.observation.mag) || (k < solution.residuals.size() && solution.residuals[k].rejected)) continue;
    State at;
    double ra = 0, dec = 0, distance = 0;
    if (!Propagate(solution.state, o.jdTT - solution.epochJd, at) ||
        !PredictedPlace(solution.state, solution.epochJd, o.observer, o.jdTT, ra, dec, distance)) {
      continue;
    }
    // With H = 0 the predicted magnitude holds only the distance and phase terms, so the gap is
    // this observation's estimate of H.
    sum += o.observation.mag - MinorPlanetMagnitude(0.0, kDefaultSlope, at.position.Norm(), distance, o.observer.Norm());
    ++count;
  }
  return count > 0 ? sum / count : std::numeric_limits<double>::quiet_NaN();
}

OrbitType FittedElements(const OrbitSolution& solution, const std::string& name, double h) {
  // 0h TT of the day of the solution's epoch.
  const double epoch = std::floor(solution.epochJd - 0.5) + 0.5;
  State at = solution.state;
  Propagate(solution.state, epoch - solution.epochJd, at);
  OrbitType elements = StateToElements(at, epoch);
  elements.m0 = static_cast<float>(std::isfinite(h) ? h : kUnknownMagnitude);
  elements.kmag = static_cast<float>(kDefaultSlope);
  elements.Name = name.substr(0, kNameLength);
  // Right-aligns the name in ten characters, so a six-character name gets four leading blanks.
  // Longer names are cut to ten.
  elements.ShortName = std::string(kNameLength - std::min(kNameLength, name.size()), ' ') + name.substr(0, kNameLength);
  elements.Source = solution.method == OrbitMethod::kLeastSquares ? "quelvara-orbit least squares"
                                                                  : "quelvara-orbit ranging, most probable";
  return elements;
}

}  // namespace qv::orbit_fit
