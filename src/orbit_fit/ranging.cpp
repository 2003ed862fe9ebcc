/*
 * Samples the orbits that one night's tracklet leaves open on a grid of distance and radial rate,
 * scores each against the judging observations and keeps the plausible family. For each distance,
 * BoundRates gives the interval of rates that keeps the orbit bound. Each grid rate yields a state
 * through StateAtDistance, and ChiSquare scores it. Nodes within kPlausibleChiSquare of the best
 * get a likelihood, and their elements give a population density and a perihelion. Together these
 * pick the most probable node and feed NeoScore.
 */
#include "orbit_fit/ranging.h"

#include <algorithm>
#include <cmath>

#include "orbit_fit/observation_model.h"
#include "orbit_fit/population_model.h"
#include "orbit_fit/state_elements.h"
#include "orbit_fit/two_body.h"

namespace qv::orbit_fit {

namespace {

// The range of distances (AU): from within the Moon's distance to beyond the Kuiper belt.
constexpr double kMinDistance = 0.002;
// With the default 80 distances, the log step makes each distance about 1.147 times the one before
// it.
constexpr double kMaxDistance = 100.0;

double ChiSquare(const std::vector<PreparedObservation>& observations, const State& state, double epochJd) {
  double sum = 0.0;
  for (const PreparedObservation& o : observations) {
    double ra = 0.0, dec = 0.0, distance = 0.0;
    // One failed prediction makes the whole sum HUGE_VAL, and the node is then dropped as not
    // finite.
    if (!PredictedPlace(state, epochJd, o.observer, o.jdTT, ra, dec, distance)) return HUGE_VAL;
    double dRa = 0.0, dDec = 0.0;
    PlaceResidual(o.observation.ra, o.observation.dec, ra, dec, dRa, dDec);
    sum += dRa * dRa / (o.sigmaRA_arcsec * o.sigmaRA_arcsec) + dDec * dDec / (o.sigmaDec_arcsec * o.sigmaDec_arcsec);
  }
  return sum;
}

// The radial velocities (AU/day) between which the orbit at distance rho stays bound:
// |v|^2 < 2 mu / r with v = base + rhoRate u. False when none does.
bool BoundRates(const Attributable& a, double rho, double& low, double& high) {
  double lightTime = 0.0;
  const State atZero = StateAtDistance(a, rho, 0.0, lightTime);
  const Vector3 u = Direction(a.ra, a.dec);
  const double r = atZero.position.Norm();
  const double b = atZero.velocity.Dot(u);
  // The speed squared is |base|^2 + 2 b rate + rate^2, so the bound rates lie between the roots -b
  // ± sqrt(b^2 - |base|^2 + 2 mu / r).
  const double discriminant = b * b - atZero.velocity.Dot(atZero.velocity) + 2.0 * SunGravitationalParameter() / r;
  // The negated test is also false on NaN.
  if (!(discriminant > 0.0)) return false;
  low = -b - std::sqrt(discriminant);
  high = -b + std::sqrt(discriminant);
  return true;
}

}  // namespace

double NeoScore(const std::vector<RangingNode>& nodes) {
  double all = 0.0, neo = 0.0;
  for (const RangingNode& node : nodes) {
    const double weight = node.likelihood * node.population;
    all += weight;
    if (node.perihelion < kNeoPerihelion) neo += weight;
  }
  // Weights of 3 and 1, with only the second below the NEO perihelion, give 25; an empty or
  // all-zero family gives 0.
  return all > 0.0 ? 100.0 * neo / all : 0.0;
}

Ranging RangeTracklet(const std::vector<PreparedObservation>& tracklet,
                      const std::vector<PreparedObservation>& judgedBy, const RangingGrid& grid) {
  Ranging ranging;
  // Fewer than two observations leave ok false and no nodes.
  if (tracklet.size() < 2) return ranging;
  ranging.attributable = AttributableOf(tracklet);
  const Attributable& attributable = ranging.attributable;
  std::vector<RangingNode> nodes;
  double best = HUGE_VAL;
  const double logStep = std::log(kMaxDistance / kMinDistance) / (grid.distances - 1);
  for (int d = 0; d < grid.distances; ++d) {
    const double rho = kMinDistance * std::exp(logStep * d);
    double low = 0.0, high = 0.0;
    if (!BoundRates(attributable, rho, low, high)) continue;
    for (int k = 0; k < grid.rates; ++k) {
      // Cell midpoints, so that no node sits on the parabolic limit.
      const double rate = low + (high - low) * (k + 0.5) / grid.rates;
      RangingNode node;
      double lightTime = 0.0;
      node.state = StateAtDistance(attributable, rho, rate, lightTime);
      node.epochJd = attributable.jdTT - lightTime;
      node.rho = rho;
      node.chiSquare = ChiSquare(judgedBy, node.state, node.epochJd);
      if (!std::isfinite(node.chiSquare)) continue;
      best = std::min(best, node.chiSquare);
      nodes.push_back(node);
    }
  }
  if (nodes.empty()) return ranging;
  for (RangingNode& node : nodes) {
    if (node.chiSquare - best > kPlausibleChiSquare) continue;
    // The likelihood is relative to the best node, so the best has 1 and a node at the cut has
    // exp(-5.9), about 0.0027.
    node.likelihood = std::exp(-(node.chiSquare - best) / 2.0);
    const OrbitType elements = StateToElements(node.state, node.epochJd);
    node.population = PopulationDensity(elements);
    node.perihelion = elements.q;
    ranging.nodes.push_back(node);
  }
  double bestWeight = -1.0;
  for (std::size_t k = 0; k < ranging.nodes.size(); ++k) {
    const RangingNode& node = ranging.nodes[k];
    // Where no node lies in a populated region, the likelihood alone decides.
    const double weight = node.likelihood * (node.population > 0.0 ? node.population : 1e-12);
    if (weight > bestWeight) {
      bestWeight = weight;
      // The strict comparison keeps the first of equal weights.
      ranging.mostProbable = static_cast<int>(k);
    }
  }
  // Nodes of zero population add nothing to the score, unlike the floor used when choosing the
  // most probable node.
  ranging.neoScore = NeoScore(ranging.nodes);
  ranging.ok = true;
  return ranging;
}

}  // namespace qv::orbit_fit
