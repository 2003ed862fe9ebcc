// The fit on observations generated from known orbits of every class: one night, two nights,
// three nights over a week and ten days, with 0.3" of noise and outliers of 3-10". The truth
// must lie within 3 sigma of the fitted elements, and the true places of the next nights
// within the stated ellipses, in at least 95 % of the cases; every outlier must be found.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/orbit_determination.h"
#include "orbit_fit/orbit_prediction.h"
#include "orbit_fit/state_elements.h"
#include "synthetic_sky.h"

namespace qv::orbit_fit {
namespace {

using test::OrbitClass;

constexpr OrbitClass kClasses[] = {OrbitClass::kMainBelt, OrbitClass::kHungaria, OrbitClass::kHilda,
                                   OrbitClass::kTrojan,   OrbitClass::kNeo,      OrbitClass::kCentaur,
                                   OrbitClass::kComet};
constexpr double kStart = 2461358.7;  // 2026 Nov 14, evening in Europe (UTC)

// An arc: the days of its nights, observations a night, the sites, and whether one
// observation is spoilt.
struct Arc {
  const char* name;
  std::vector<double> days;
  int perNight;
  bool outlier;
};

const Arc kArcs[] = {
    {"one night", {0.0}, 6, true},
    {"two nights", {0.0, 1.0}, 3, false},
    {"three nights over a week", {0.0, 3.0, 7.0}, 5, true},
    {"ten days", {0.0, 1.0, 4.0, 10.0}, 4, true},
};

struct Tally {
  int cases = 0, truthWithin = 0, predictions = 0, predictionsWithin = 0, outliers = 0, outliersFound = 0,
      falseRejections = 0, elementsWithin = 0, stateWithin = 0;
};

// An orbit of the class that stands at least 90 degrees from the Sun at the start.
OrbitType VisibleOrbit(OrbitClass kind, std::mt19937& random) {
  OrbitType orbit = test::RandomOrbit(kind, kStart, random);
  while (test::Elongation(orbit, kStart) < 90.0) orbit = test::RandomOrbit(kind, kStart, random);
  return orbit;
}

// The Mahalanobis distance of the offset (dx, dy) in the predicted place's covariance.
double Sigmas(const PredictedPosition& p, double dx, double dy) {
  const double det = p.covRaRa * p.covDecDec - p.covRaDec * p.covRaDec;
  if (!(det > 0.0)) return HUGE_VAL;
  return std::sqrt((p.covDecDec * dx * dx - 2.0 * p.covRaDec * dx * dy + p.covRaRa * dy * dy) / det);
}

// Whether the true orbit lies within the fit's 3-sigma confidence region: its weighted sum of
// squares against the observations the fit used exceeds the fit's by less than the 99.73 %
// point of chi-square with six degrees of freedom (20.06). Counted apart (reported, not
// required): whether the six numbers of the state and the perihelion elements each lie within
// the ranges the fit reports for them.
bool TruthWithinThreeSigma(const OrbitSolution& solution, const OrbitType& truth,
                           const std::vector<PreparedObservation>& observations, Tally& tally) {
  std::vector<ObservationResidual> residuals;
  if (!Residuals(observations, ElementsToState(truth, solution.epochJd), solution.epochJd, residuals)) return false;
  double truthSum = 0.0, fitSum = 0.0;
  for (std::size_t k = 0; k < residuals.size(); ++k) {
    if (solution.residuals[k].rejected) continue;
    truthSum += residuals[k].sigmas * residuals[k].sigmas;
    fitSum += solution.residuals[k].sigmas * solution.residuals[k].sigmas;
  }
  const Vector6 state = AsVector(ElementsToState(truth, solution.epochJd));
  const std::array<ElementRange, 6> stateRanges = StateRanges(solution);
  bool stateWithin = true;
  for (int k = 0; k < 6; ++k) stateWithin = stateWithin && state[k] >= stateRanges[k].low && state[k] <= stateRanges[k].high;
  tally.stateWithin += stateWithin;
  const OrbitType real = StateToElements(ElementsToState(truth, solution.epochJd), solution.epochJd);
  const double values[6] = {real.q, real.e, real.i, real.o, real.w, real.Tp};
  const std::array<ElementRange, 6> ranges = ElementRanges(solution);
  bool elementsWithin = true;
  for (int k = 0; k < 6; ++k) {
    const bool angle = k >= 2 && k <= 4;
    const double value = angle ? ranges[k].value + std::remainder(values[k] - ranges[k].value, kTwoPi) : values[k];
    elementsWithin = elementsWithin && value >= ranges[k].low && value <= ranges[k].high;
  }
  tally.elementsWithin += elementsWithin;
  return truthSum - fitSum <= 20.06;
}

// Whether the true distance from the observer at the tracklet's mean time lies between the
// nearest and the farthest plausible orbit of a ranging.
bool TruthDistanceInFamily(const OrbitSolution& solution, const OrbitType& truth) {
  double nearest = HUGE_VAL, farthest = 0.0;
  for (const RangingNode& node : solution.ranging.nodes) {
    nearest = std::min(nearest, node.rho);
    farthest = std::max(farthest, node.rho);
  }
  const Attributable& a = solution.ranging.attributable;
  const double distance = (ElementsToState(truth, a.jdTT).position - a.observer).Norm();
  return distance >= nearest && distance <= farthest;
}

void RunCase(OrbitClass kind, const Arc& arc, std::mt19937& random, Tally& tally) {
  const OrbitType truth = VisibleOrbit(kind, random);
  std::vector<Observation> observations;
  for (std::size_t n = 0; n < arc.days.size(); ++n) {
    const test::Site& site = n % 2 ? test::kOtherSite : test::kHomeSite;
    const auto night = test::Night(truth, kStart + arc.days[n], arc.perNight, 1.0, site, random, "2026 VA1");
    observations.insert(observations.end(), night.begin(), night.end());
  }
  int spoilt = -1;
  if (arc.outlier) {
    spoilt = std::uniform_int_distribution<int>(0, static_cast<int>(observations.size()) - 1)(random);
    const double size = std::uniform_real_distribution<double>(3.0, 10.0)(random) * kArcsecToRad;
    const double angle = std::uniform_real_distribution<double>(0.0, kTwoPi)(random);
    observations[spoilt].dec += size * std::cos(angle);
    observations[spoilt].ra += size * std::sin(angle) / std::cos(observations[spoilt].dec);
    ++tally.outliers;
  }
  const Preparation prepared = Prepare(observations, test::TestStations(), test::kDeltaT_s);
  ASSERT_TRUE(prepared.error.empty());
  const OrbitSolution solution = DetermineOrbit(prepared.observations);
  ASSERT_TRUE(solution.ok) << test::ClassName(kind) << ", " << arc.name << ": " << solution.error;
  ++tally.cases;
  for (std::size_t k = 0; k < solution.residuals.size(); ++k) {
    if (static_cast<int>(k) == spoilt) {
      tally.outliersFound += solution.residuals[k].rejected;
    } else {
      tally.falseRejections += solution.residuals[k].rejected;
    }
  }
  bool within = solution.method == OrbitMethod::kLeastSquares
                    ? TruthWithinThreeSigma(solution, truth, prepared.observations, tally)
                    : TruthDistanceInFamily(solution, truth);
  const double last = observations.back().jdUtc;
  for (double later : {1.0, 3.0, 7.0}) {
    const Observation real = test::Observe(truth, last + later, test::kHomeSite, nullptr, "");
    const Preparation where = Prepare({real}, test::TestStations(), test::kDeltaT_s);
    PredictedPosition predicted;
    ASSERT_TRUE(Predict(solution, where.observations[0].observer, where.observations[0].jdTT, predicted));
    double dx = 0, dy = 0;
    PlaceResidual(real.ra, real.dec, predicted.ra, predicted.dec, dx, dy);
    ++tally.predictions;
    const bool inside = Sigmas(predicted, dx, dy) <= 3.0;
    tally.predictionsWithin += inside;
    if (!inside) within = false;
  }
  tally.truthWithin += within;
  if (!within) {
    std::printf("  outside 3 sigma: %s, %s\n", test::ClassName(kind), arc.name);
  }
}

void ExpectTally(const Tally& tally, const char* what) {
  std::printf("%s: %d cases, truth within 3 sigma in %d, predictions %d of %d, outliers %d of %d, "
              "good observations rejected %d\n",
              what, tally.cases, tally.truthWithin, tally.predictionsWithin, tally.predictions,
              tally.outliersFound, tally.outliers, tally.falseRejections);
  EXPECT_GE(tally.truthWithin, 0.95 * tally.cases) << what;
  EXPECT_GE(tally.predictionsWithin, 0.95 * tally.predictions) << what;
  EXPECT_EQ(tally.outliersFound, tally.outliers) << what;
}

TEST(FitStatistics, SeveralNightsReproduceTheGeneratingOrbits) {
  std::mt19937 random(53);
  Tally tally;
  for (int round = 0; round < 3; ++round) {
    for (OrbitClass kind : kClasses) {
      for (std::size_t a = 1; a < std::size(kArcs); ++a) RunCase(kind, kArcs[a], random, tally);
    }
  }
  ExpectTally(tally, "several nights");
  std::printf("  truth within the reported ranges of the state in %d, of the perihelion elements in %d\n",
              tally.stateWithin, tally.elementsWithin);
  // A good observation is taken for an outlier rarely (0.03 % a line by the threshold).
  EXPECT_LE(tally.falseRejections, 2);
}

TEST(FitStatistics, OneNightsFamilyHoldsTheTruth) {
  std::mt19937 random(54);
  Tally tally;
  for (int round = 0; round < 2; ++round) {
    for (OrbitClass kind : kClasses) RunCase(kind, kArcs[0], random, tally);
  }
  ExpectTally(tally, "one night");
}

}  // namespace
}  // namespace qv::orbit_fit
