#include "orbit_fit/orbit_determination.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "orbit_fit/attributable.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/population_model.h"
#include "orbit_fit/state_elements.h"

namespace qv::orbit_fit {

namespace {

// The ranging of the preliminary orbit is coarser: the least squares refine it.
constexpr RangingGrid kPreliminaryGrid{80, 32};
// The best nodes of distinct distance the least squares start from (a short arc can leave
// more than one minimum).
constexpr std::size_t kStarts = 8;
// Fits started again from a better orbit met while tracing the confidence region.
constexpr int kRestarts = 3;
// Fits whose positions differ by less than this share are the same minimum.
constexpr double kDistinctOrbits = 1e-6;
// Rays traced around each other minimum.
constexpr int kRaysAroundOtherMinima = 40;
// Draws from the covariance for the NEO score of an orbit, and their fixed seed, so that the
// score is the same each time.
constexpr int kScoreDraws = 400;
constexpr unsigned kScoreSeed = 20261114;

// One observation of each night other than `night`: the middle one.
std::vector<PreparedObservation> Judges(const std::vector<PreparedObservation>& observations,
                                        const std::vector<std::pair<std::size_t, std::size_t>>& nights,
                                        std::size_t night) {
  std::vector<PreparedObservation> judges(observations.begin() + nights[night].first,
                                          observations.begin() + nights[night].second);
  for (std::size_t k = 0; k < nights.size(); ++k) {
    if (k != night) judges.push_back(observations[(nights[k].first + nights[k].second - 1) / 2]);
  }
  return judges;
}

// The least squares from a ranging node, over an arc that grows one night at a time from the
// night of the node outwards, nearest first: a start that fits one night rarely lies in the
// basin of the right orbit for a week, but it does for the next night, and each fit is the
// start of the next.
LeastSquaresFit GrowingArcFit(const std::vector<PreparedObservation>& observations,
                              const std::vector<std::pair<std::size_t, std::size_t>>& nights, std::size_t night,
                              const RangingNode& node) {
  std::vector<std::size_t> order(nights.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const double middle = observations[nights[night].first].jdTT;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::fabs(observations[nights[a].first].jdTT - middle) < std::fabs(observations[nights[b].first].jdTT - middle);
  });
  State state = node.state;
  double epoch = node.epochJd;
  std::vector<PreparedObservation> arc;
  LeastSquaresFit fit;
  for (std::size_t k = 0; k < order.size(); ++k) {
    arc.insert(arc.end(), observations.begin() + nights[order[k]].first,
               observations.begin() + nights[order[k]].second);
    if (k == 0) continue;
    const bool whole = k + 1 == order.size();
    // The observations in the order of time, as the residuals are reported.
    std::vector<PreparedObservation> sorted = whole ? observations : arc;
    if (!whole) {
      std::sort(sorted.begin(), sorted.end(),
                [](const PreparedObservation& a, const PreparedObservation& b) { return a.jdTT < b.jdTT; });
    }
    fit = FitOrbit(sorted, state, epoch, whole);
    if (!fit.ok) return fit;
    state = fit.state;
    epoch = fit.epochJd;
  }
  return fit;
}

// The weighted sum of squares of a fit's observations in use.
double SumOfSquares(const LeastSquaresFit& fit) {
  double sum = 0.0;
  for (const ObservationResidual& r : fit.residuals) {
    if (!r.rejected) sum += r.sigmas * r.sigmas;
  }
  return sum;
}

// Whether `other` is another minimum within the 3-sigma region of `best`: the same
// observations in use, an orbit apart, a sum of squares less than 9 above.
bool IsOtherMinimum(const LeastSquaresFit& other, const LeastSquaresFit& best) {
  for (std::size_t k = 0; k < best.residuals.size(); ++k) {
    if (other.residuals[k].rejected != best.residuals[k].rejected) return false;
  }
  const double apart = (other.state.position - best.state.position).Norm() / best.state.position.Norm();
  return apart > kDistinctOrbits && SumOfSquares(other) - SumOfSquares(best) < kBoundaryChiSquare;
}

bool DescribesOneObject(const LeastSquaresFit& fit, std::size_t observations) {
  return std::sqrt(fit.chiSquarePerDegree) < kNoSingleObjectSigmas &&
         3 * static_cast<std::size_t>(fit.used) >= 2 * observations;
}

void Finish(OrbitSolution& solution, const std::vector<PreparedObservation>& observations) {
  solution.elements = StateToElements(solution.state, solution.epochJd);
  solution.arcDays = observations.back().jdTT - observations.front().jdTT;
  solution.ok = true;
}

// The observations of a tracklet that lie off the straight line of the others: each in turn
// is left out of the line, and the one farthest beyond the threshold from the line of the
// rest is rejected, until none is (while three remain).
std::vector<bool> TrackletOutliers(const std::vector<PreparedObservation>& observations) {
  std::vector<bool> rejected(observations.size(), false);
  for (std::size_t round = 0; round < observations.size(); ++round) {
    int worst = -1;
    double worstSigmas = kRejectionSigmas;
    const auto kept = static_cast<std::size_t>(std::count(rejected.begin(), rejected.end(), false));
    if (kept <= 3) break;
    for (std::size_t k = 0; k < observations.size(); ++k) {
      if (rejected[k]) continue;
      std::vector<PreparedObservation> others;
      for (std::size_t j = 0; j < observations.size(); ++j) {
        if (j != k && !rejected[j]) others.push_back(observations[j]);
      }
      const Attributable line = AttributableOf(others);
      const PreparedObservation& o = observations[k];
      const double dt = o.jdTT - line.jdTT;
      double dRa = 0.0, dDec = 0.0;
      PlaceResidual(o.observation.ra, o.observation.dec, line.ra + line.raRate * dt, line.dec + line.decRate * dt, dRa,
                    dDec);
      const double sigmas = std::hypot(dRa / o.sigmaRA_arcsec, dDec / o.sigmaDec_arcsec);
      if (sigmas > worstSigmas) {
        worstSigmas = sigmas;
        worst = static_cast<int>(k);
      }
    }
    if (worst < 0) break;
    rejected[worst] = true;
  }
  return rejected;
}

OrbitSolution OneNight(const std::vector<PreparedObservation>& observations) {
  OrbitSolution solution;
  solution.method = OrbitMethod::kRanging;
  const std::vector<bool> offTheLine = TrackletOutliers(observations);
  std::vector<PreparedObservation> kept;
  for (std::size_t k = 0; k < observations.size(); ++k) {
    if (!offTheLine[k]) kept.push_back(observations[k]);
  }
  solution.ranging = RangeTracklet(kept, kept);
  if (!solution.ranging.ok) {
    solution.error = "no bound orbit passes through the observations: different objects under one name?";
    return solution;
  }
  {
    const RangingNode& best = solution.ranging.nodes[solution.ranging.mostProbable];
    Residuals(observations, best.state, best.epochJd, solution.residuals);
    for (std::size_t k = 0; k < observations.size(); ++k) solution.residuals[k].rejected = offTheLine[k];
  }
  const RangingNode& best = solution.ranging.nodes[solution.ranging.mostProbable];
  solution.state = best.state;
  solution.epochJd = best.epochJd;
  solution.neoScore = solution.ranging.neoScore;
  double sum = 0.0;
  int used = 0;
  for (const ObservationResidual& r : solution.residuals) {
    if (r.rejected) continue;
    sum += r.dRa_arcsec * r.dRa_arcsec + r.dDec_arcsec * r.dDec_arcsec;
    ++used;
  }
  if (3 * used < 2 * static_cast<int>(observations.size())) {
    solution.error = "the observations do not lie on the path of one object: different objects under one name?";
    return solution;
  }
  solution.rms_arcsec = std::sqrt(sum / (2.0 * used));
  Finish(solution, observations);
  return solution;
}

OrbitSolution SeveralNights(const std::vector<PreparedObservation>& observations,
                            const std::vector<std::pair<std::size_t, std::size_t>>& nights) {
  OrbitSolution solution;
  solution.method = OrbitMethod::kLeastSquares;
  // The night with the most observations gives the attributable.
  std::size_t night = 0;
  for (std::size_t k = 1; k < nights.size(); ++k) {
    if (nights[k].second - nights[k].first > nights[night].second - nights[night].first) night = k;
  }
  if (nights[night].second - nights[night].first < 2) {
    solution.error = "no night holds two observations: a preliminary orbit needs a night's motion";
    return solution;
  }
  const std::vector<PreparedObservation> tracklet(observations.begin() + nights[night].first,
                                                  observations.begin() + nights[night].second);
  Ranging ranging = RangeTracklet(tracklet, Judges(observations, nights, night), kPreliminaryGrid);
  if (!ranging.ok) {
    solution.error = "no bound orbit passes through the observations: different objects under one name?";
    return solution;
  }
  std::sort(ranging.nodes.begin(), ranging.nodes.end(),
            [](const RangingNode& a, const RangingNode& b) { return a.chiSquare < b.chiSquare; });
  std::vector<double> triedDistances;
  std::vector<LeastSquaresFit> fits;
  for (const RangingNode& node : ranging.nodes) {
    if (triedDistances.size() >= kStarts) break;
    // Nodes within a fifth of the distance of one tried lead to the same minimum.
    const bool near = std::any_of(triedDistances.begin(), triedDistances.end(),
                                  [&](double rho) { return std::fabs(std::log(node.rho / rho)) < 0.2; });
    if (near) continue;
    triedDistances.push_back(node.rho);
    LeastSquaresFit fit = GrowingArcFit(observations, nights, night, node);
    if (fit.ok) fits.push_back(fit);
  }
  const bool fitted = !fits.empty();
  for (const LeastSquaresFit& fit : fits) {
    if (fit.chiSquarePerDegree < solution.fit.chiSquarePerDegree || !solution.fit.ok) solution.fit = fit;
  }
  if (!fitted) {
    solution.error = "the least squares did not converge from any preliminary orbit";
    return solution;
  }
  // Tracing the confidence region can meet a better orbit than the nominal one, when the
  // starts all fell into another minimum: the fit goes on from there.
  solution.variations = LineOfVariations(observations, solution.fit);
  ConfidenceBoundary boundary = TraceBoundary(observations, solution.fit, solution.variations);
  for (int restart = 0; restart < kRestarts && boundary.bestChiSquare < boundary.nominalChiSquare - 1.0; ++restart) {
    const LeastSquaresFit better = FitOrbit(observations, boundary.best, solution.fit.epochJd);
    if (!better.ok || better.chiSquarePerDegree >= solution.fit.chiSquarePerDegree) break;
    solution.fit = better;
    solution.variations = LineOfVariations(observations, solution.fit);
    boundary = TraceBoundary(observations, solution.fit, solution.variations);
  }
  solution.boundary = boundary.points;
  // Other minima that fit nearly as well (a short arc can leave two distances open) belong to
  // the region too: their orbits and their own boundaries.
  for (const LeastSquaresFit& other : fits) {
    if (!IsOtherMinimum(other, solution.fit)) continue;
    solution.boundary.push_back(other.state);
    const ConfidenceBoundary around = TraceBoundary(observations, other, {}, kRaysAroundOtherMinima);
    solution.boundary.insert(solution.boundary.end(), around.points.begin(), around.points.end());
  }
  if (!DescribesOneObject(solution.fit, observations.size())) {
    solution.error = "no orbit fits all the observations (residuals of " +
                     std::to_string(static_cast<int>(std::round(solution.fit.rms_arcsec))) +
                     "\"): different objects under one name?";
    return solution;
  }
  solution.state = solution.fit.state;
  solution.epochJd = solution.fit.epochJd;
  solution.residuals = solution.fit.residuals;
  solution.rms_arcsec = solution.fit.rms_arcsec;
  solution.neoScore = NeoScoreOfFit(solution.fit);
  Finish(solution, observations);
  return solution;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> Nights(const std::vector<PreparedObservation>& observations) {
  std::vector<std::pair<std::size_t, std::size_t>> nights;
  for (std::size_t k = 0; k < observations.size(); ++k) {
    if (k == 0 || observations[k].jdTT - observations[k - 1].jdTT > kNightGap) {
      nights.push_back({k, k + 1});
    } else {
      nights.back().second = k + 1;
    }
  }
  return nights;
}

OrbitSolution DetermineOrbit(const std::vector<PreparedObservation>& observations) {
  if (observations.size() < 3) {
    OrbitSolution solution;
    solution.error = "fewer than three observations (" + std::to_string(observations.size()) + ")";
    return solution;
  }
  const auto nights = Nights(observations);
  OrbitSolution solution = nights.size() == 1 ? OneNight(observations) : SeveralNights(observations, nights);
  solution.nights = static_cast<int>(nights.size());
  return solution;
}

double NeoScoreOfFit(const LeastSquaresFit& fit) {
  // Draws x = mean + L z with L the Cholesky factor of the covariance.
  Matrix6 l{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = fit.covariance[i][j];
      for (int k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      l[i][j] = i == j ? std::sqrt(std::max(sum, 0.0)) : (l[j][j] > 0.0 ? sum / l[j][j] : 0.0);
    }
  }
  std::mt19937 random(kScoreSeed);
  std::normal_distribution<double> normal;
  std::vector<RangingNode> draws;
  const Vector6 mean = AsVector(fit.state);
  for (int draw = 0; draw < kScoreDraws; ++draw) {
    Vector6 z{}, x = mean;
    for (double& value : z) value = normal(random);
    for (int i = 0; i < 6; ++i) {
      for (int k = 0; k <= i; ++k) x[i] += l[i][k] * z[k];
    }
    const OrbitType elements = StateToElements(AsState(x), fit.epochJd);
    RangingNode node;
    node.likelihood = 1.0;
    node.population = PopulationDensity(elements);
    node.perihelion = elements.q;
    draws.push_back(node);
  }
  return NeoScore(draws);
}

}  // namespace qv::orbit_fit
