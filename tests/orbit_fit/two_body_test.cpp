// Two-body motion, the state <-> elements conversion and the computed place, each against an
// independent road: Kepler's equation of the ephemeris and the program's own topocentric place.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/state_elements.h"
#include "orbit_fit/two_body.h"
#include "synthetic_sky.h"

namespace qv::orbit_fit {
namespace {

using test::OrbitClass;

constexpr double kJd = 2461358.5;  // 2026 Nov 14.0 TT

double Distance(const Vector3& a, const Vector3& b) { return (a - b).Norm(); }

// Propagation over +-1000 days agrees with the state Kepler's equation gives at the later time,
// for every class of orbit (ellipses from e 0.02 to 0.9).
TEST(TwoBody, PropagationAgreesWithKeplersEquation) {
  std::mt19937 random(1);
  for (OrbitClass kind : {OrbitClass::kMainBelt, OrbitClass::kHungaria, OrbitClass::kHilda, OrbitClass::kTrojan,
                          OrbitClass::kNeo, OrbitClass::kCentaur, OrbitClass::kComet}) {
    const OrbitType orbit = test::RandomOrbit(kind, kJd, random);
    const State start = ElementsToState(orbit, kJd);
    for (double dt : {-1000.0, -3.0, 0.01, 7.0, 1000.0}) {
      State carried;
      ASSERT_TRUE(Propagate(start, dt, carried)) << test::ClassName(kind);
      const State direct = ElementsToState(orbit, kJd + dt);
      EXPECT_LT(Distance(carried.position, direct.position), 1e-9) << test::ClassName(kind) << " dt " << dt;
      EXPECT_LT(Distance(carried.velocity, direct.velocity), 1e-11) << test::ClassName(kind) << " dt " << dt;
    }
  }
}

// A hyperbola keeps its energy and angular momentum, and comes back to its start.
TEST(TwoBody, HyperbolaKeepsItsIntegralsAndReturns) {
  const State start{{1.0, 0.2, -0.1}, {0.0, 0.03, 0.01}};  // faster than escape at 1 AU
  const double mu = SunGravitationalParameter();
  auto energy = [&](const State& s) { return s.velocity.Dot(s.velocity) / 2.0 - mu / s.position.Norm(); };
  ASSERT_GT(energy(start), 0.0);
  State later, back;
  ASSERT_TRUE(Propagate(start, 400.0, later));
  ASSERT_TRUE(Propagate(later, -400.0, back));
  EXPECT_NEAR(energy(later), energy(start), 1e-14);
  EXPECT_LT(Distance(later.position.Cross(later.velocity), start.position.Cross(start.velocity)), 1e-14);
  EXPECT_LT(Distance(back.position, start.position), 1e-10);
}

// State -> elements -> state returns the state, on an ellipse, near a parabola and on a
// hyperbola, and for an orbit in the ecliptic (no node).
TEST(TwoBody, ElementsRoundTrip) {
  const double mu = SunGravitationalParameter();
  const double circular = std::sqrt(mu);
  for (const State& state : {State{{1.2, 0.3, 0.2}, {-0.003, 0.015, 0.002}},
                             State{{0.0, 2.0, 0.0}, {-std::sqrt(2.0) * circular / std::sqrt(2.0), 0.0, 0.0}},
                             State{{1.0, 0.0, 0.0}, {0.0, 1.4142 * circular, 0.0005}},
                             State{{1.0, 0.5, 0.3}, {0.0, 0.025, 0.01}}}) {
    const OrbitType elements = StateToElements(state, kJd);
    ASSERT_TRUE(elements.Valid);
    const State back = ElementsToState(elements, kJd);
    EXPECT_LT(Distance(back.position, state.position), 1e-10) << "e " << elements.e;
    EXPECT_LT(Distance(back.velocity, state.velocity), 1e-12) << "e " << elements.e;
  }
}

// The place computed for an observation agrees with the program's topocentric ephemeris
// (Kepler's equation, the observer of the settings, its light time) to 0.002".
TEST(ObservationModel, PlaceAgreesWithTheProgramsEphemeris) {
  std::mt19937 random(2);
  const Stations stations = test::TestStations();
  for (OrbitClass kind : {OrbitClass::kMainBelt, OrbitClass::kNeo, OrbitClass::kCentaur, OrbitClass::kComet}) {
    const OrbitType orbit = test::RandomOrbit(kind, kJd, random);
    for (const test::Site& site : {test::kHomeSite, test::kOtherSite}) {
      const Observation observed = test::Observe(orbit, kJd + 0.3, site, nullptr, "X");
      const Preparation prepared = Prepare({observed}, stations, test::kDeltaT_s);
      ASSERT_TRUE(prepared.error.empty());
      const PreparedObservation& o = prepared.observations.front();
      double ra = 0, dec = 0, distance = 0;
      ASSERT_TRUE(PredictedPlace(ElementsToState(orbit, kJd), kJd, o.observer, o.jdTT, ra, dec, distance));
      double dRa = 0, dDec = 0;
      PlaceResidual(observed.ra, observed.dec, ra, dec, dRa, dDec);
      EXPECT_LT(std::hypot(dRa, dDec), 0.002) << test::ClassName(kind) << " from " << site.code;
    }
  }
}

// Residuals across 0h of right ascension are small, not a full turn.
TEST(ObservationModel, ResidualAcrossZeroHours) {
  double dRa = 0, dDec = 0;
  PlaceResidual(1e-6, 0.0, kTwoPi - 1e-6, 0.0, dRa, dDec);
  EXPECT_NEAR(dRa, 2e-6 / kArcsecToRad, 1e-6);
}

}  // namespace
}  // namespace qv::orbit_fit
