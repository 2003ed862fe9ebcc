// The NEO score of one-night tracklets (4 to 6 observations over an hour, 0.3" of noise) of
// generated near-Earth objects against generated main-belt objects, as a survey to V 21 finds
// them (H 14-18 for the main belt, 18-22 for the NEOs, at least 90 degrees from the Sun): the
// area under the ROC curve of the score must reach 0.95.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "ephem/constants.h"
#include "orbit_fit/orbit_determination.h"
#include "orbit_fit/population_model.h"
#include "synthetic_sky.h"

namespace qv::orbit_fit {
namespace {

using test::OrbitClass;

constexpr double kNight = 2461358.7;
constexpr double kLimitingMagnitude = 21.0;
constexpr int kPerClass = 20;

// A tracklet of an object of the class that the survey sees tonight.
std::vector<Observation> Tracklet(OrbitClass kind, std::mt19937& random) {
  std::uniform_real_distribution<double> h(kind == OrbitClass::kNeo ? 18.0 : 14.0, kind == OrbitClass::kNeo ? 22.0 : 18.0);
  while (true) {
    OrbitType orbit = test::RandomOrbit(kind, kNight, random);
    orbit.m0 = static_cast<float>(h(random));
    if (test::Elongation(orbit, kNight) < 90.0) continue;
    const int count = std::uniform_int_distribution<int>(4, 6)(random);
    std::vector<Observation> night = test::Night(orbit, kNight, count, 1.0, test::kHomeSite, random, "QVT0001");
    if (night.front().mag > kLimitingMagnitude) continue;
    return night;
  }
}

double Score(const std::vector<Observation>& tracklet) {
  const Preparation prepared = Prepare(tracklet, test::TestStations(), test::kDeltaT_s);
  const OrbitSolution solution = DetermineOrbit(prepared.observations);
  EXPECT_TRUE(solution.ok) << solution.error;
  return solution.neoScore;
}

TEST(NeoScore, SeparatesNearEarthObjectsFromTheMainBelt) {
  std::mt19937 random(1300);
  std::vector<double> neo, mainBelt;
  for (int k = 0; k < kPerClass; ++k) {
    neo.push_back(Score(Tracklet(OrbitClass::kNeo, random)));
    mainBelt.push_back(Score(Tracklet(OrbitClass::kMainBelt, random)));
  }
  // The area under the ROC curve: the chance that a NEO scores above a main-belt object.
  double above = 0.0;
  for (double n : neo) {
    for (double m : mainBelt) above += n > m ? 1.0 : n == m ? 0.5 : 0.0;
  }
  const double area = above / (neo.size() * mainBelt.size());
  std::printf("ROC AUC of the NEO score: %.3f\n", area);
  EXPECT_GE(area, 0.95);
  for (double score : neo) EXPECT_TRUE(score >= 0.0 && score <= 100.0);
}

// The population model puts NEOs where q < 1.3 AU and nothing on unbound orbits.
TEST(NeoScore, PopulationModelRegions) {
  auto orbit = [](double q, double e, double i_deg) {
    OrbitType o;
    o.q = q;
    o.e = e;
    o.i = i_deg * kDegToRad;
    return o;
  };
  EXPECT_GT(PopulationDensity(orbit(2.4, 0.1, 5)), PopulationDensity(orbit(1.0, 0.5, 5)));  // main belt
  EXPECT_GT(PopulationDensity(orbit(1.0, 0.5, 5)), PopulationDensity(orbit(1.5, 0.8, 5)));  // NEO vs background
  EXPECT_EQ(PopulationDensity(orbit(1.0, 1.2, 5)), 0.0);
}

}  // namespace
}  // namespace qv::orbit_fit
