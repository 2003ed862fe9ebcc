// The fitted orbit's element file line and MPCORB line read back by the program's own readers,
// and the absolute magnitude from the measured magnitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/orbits/orbit_lines.h"
#include "orbit_fit/fitted_elements.h"
#include "orbit_fit/mpcorb_line.h"
#include "orbit_fit/state_elements.h"
#include "synthetic_sky.h"

namespace qv::orbit_fit {
namespace {

constexpr double kJd = 2461358.7;

OrbitSolution SolutionOf(const OrbitType& orbit) {
  OrbitSolution solution;
  solution.ok = true;
  solution.method = OrbitMethod::kLeastSquares;
  solution.epochJd = kJd;
  solution.state = ElementsToState(orbit, kJd);
  return solution;
}

TEST(FittedElements, ElementLineAndMpcorbLineReadBack) {
  std::mt19937 random(11);
  const OrbitType truth = test::RandomOrbit(test::OrbitClass::kHilda, kJd, random);
  const OrbitType elements = FittedElements(SolutionOf(truth), "2026 VQ600", 16.4);
  // 0h TT of the day of the epoch, as MPCORB's epochs are.
  EXPECT_DOUBLE_EQ(elements.JDEpoch, 2461358.5);
  EXPECT_NEAR(elements.q, truth.q, 1e-12);

  OrbitType read;
  ASSERT_TRUE(ParseElementLine(ElementLine(elements), read));
  EXPECT_EQ(read.Name, "2026 VQ600");
  EXPECT_NEAR(read.q, truth.q, 1e-8);
  EXPECT_NEAR(read.Tp, truth.Tp, 1e-6);
  EXPECT_NEAR(read.m0, 16.4, 1e-4);

  const auto line = MinorPlanetOrbitLine(elements, "2026 VQ600", 16.4, 0.15, 15, 7.0, 0.3);
  ASSERT_TRUE(line.has_value());
  const orbits::DecodedLine decoded = orbits::DecodeMinorPlanetLine(*line);
  ASSERT_EQ(decoded.fault, orbits::LineFault::kNone) << orbits::LineFaultText(decoded.fault) << "\n" << *line;
  EXPECT_EQ(orbits::DesignationText(decoded.orbit.designation), "2026 VQ600");
  EXPECT_NEAR(decoded.orbit.perihelionAU, truth.q, 1e-6);
  EXPECT_NEAR(decoded.orbit.eccentricity, truth.e, 1e-7);
  EXPECT_NEAR(decoded.orbit.inclinationDeg, truth.i / kDegToRad, 1e-5);
  EXPECT_NEAR(decoded.orbit.absoluteMagnitude, 16.4, 1e-9);
  // The perihelion time comes from the mean anomaly's five decimals.
  EXPECT_NEAR(decoded.orbit.perihelionJd, truth.Tp, 0.05);
}

TEST(FittedElements, NoMpcorbLineForUnboundOrbitsOrLongNames) {
  OrbitType hyperbola;
  hyperbola.q = 1.0;
  hyperbola.e = 1.2;
  hyperbola.JDEpoch = kJd;
  EXPECT_FALSE(MinorPlanetOrbitLine(hyperbola, "2026 VA", 20, 0.15, 3, 1, 0.3).has_value());
  std::mt19937 random(12);
  const OrbitType ellipse = test::RandomOrbit(test::OrbitClass::kMainBelt, kJd, random);
  EXPECT_FALSE(MinorPlanetOrbitLine(ellipse, "MY OWN NAME", 20, 0.15, 3, 1, 0.3).has_value());
  EXPECT_TRUE(MinorPlanetOrbitLine(ellipse, "QVS401", 20, 0.15, 3, 1, 0.3).has_value());
}

// Observations whose magnitudes the H, G law gives for H = 15 (the generator's) give back H.
TEST(FittedElements, AbsoluteMagnitudeFromTheMeasuredMagnitudes) {
  std::mt19937 random(13);
  const OrbitType truth = test::RandomOrbit(test::OrbitClass::kMainBelt, kJd, random);
  const auto night = test::Night(truth, kJd, 4, 1.0, test::kHomeSite, random, "X");
  Preparation prepared = Prepare(night, test::TestStations(), test::kDeltaT_s);
  OrbitSolution solution = SolutionOf(truth);
  solution.residuals.resize(night.size());
  EXPECT_NEAR(AbsoluteMagnitude(solution, prepared.observations), 15.0, 0.01);
  for (PreparedObservation& o : prepared.observations) o.observation.mag = std::nan("");
  EXPECT_TRUE(std::isnan(AbsoluteMagnitude(solution, prepared.observations)));
}

}  // namespace
}  // namespace qv::orbit_fit
