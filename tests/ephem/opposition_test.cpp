// The opposition search against an independent one: 1,000 generated orbits (semimajor axes
// from 1.02 to 4.5 AU, eccentricities up to 0.9, any inclination up to 60 degrees), each
// started on another day of 2025, searched by this file in quarter days with ERFA's Earth
// and a Kepler equation of its own. The first opposition at or after the start within 0.1
// day, never one before the start, never a later one than the first, and none missing: an
// orbit without one in the span the program searched has none there in the reference
// either. The search of old gave the one just passed, skipped the coming one of eccentric
// orbits or dropped objects whose next opposition lay beyond its window.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/orbit_type.h"
#include "ephem/scan_tables.h"
#include "ephem/sun_table.h"

namespace qv {
namespace {

constexpr double kStepDays = 0.25;
constexpr double kLightDaysPerAU = 0.0057755183;

struct Orbit {
  double a, e, i, node, perihelion, tp;  // AU, radians, Julian Date
};

// The Earth of ERFA on a grid of quarter days from `first`, on the ecliptic of J2000.0.
class EarthGrid {
 public:
  EarthGrid(double first, double days) : first_(first) {
    const double obliquity = eraObl80(JD2000, 0.0);
    for (double t = first; t <= first + days; t += kStepDays) {
      double heliocentric[2][3], barycentric[2][3];
      eraEpv00(t, 0.0, heliocentric, barycentric);
      const double* p = heliocentric[0];
      earth_.push_back({p[0], std::cos(obliquity) * p[1] + std::sin(obliquity) * p[2],
                        -std::sin(obliquity) * p[1] + std::cos(obliquity) * p[2]});
    }
  }
  const std::array<double, 3>& at(std::size_t index) const { return earth_[index]; }
  std::size_t size() const { return earth_.size(); }
  double time(std::size_t index) const { return first_ + kStepDays * static_cast<double>(index); }

 private:
  double first_;
  std::vector<std::array<double, 3>> earth_;
};

// Heliocentric ecliptic place of the orbit at t (AU).
std::array<double, 3> Place(const Orbit& orbit, double t) {
  const double meanAnomaly = kGauss / (orbit.a * std::sqrt(orbit.a)) * (t - orbit.tp);
  double anomaly = meanAnomaly;
  for (int pass = 0; pass < 60; ++pass) {
    const double correction = (anomaly - orbit.e * std::sin(anomaly) - meanAnomaly) /
                              (1.0 - orbit.e * std::cos(anomaly));
    anomaly -= correction;
    if (std::fabs(correction) < 1e-13) break;
  }
  const double x = orbit.a * (std::cos(anomaly) - orbit.e);
  const double y = orbit.a * std::sqrt(1.0 - orbit.e * orbit.e) * std::sin(anomaly);
  const double cw = std::cos(orbit.perihelion), sw = std::sin(orbit.perihelion);
  const double co = std::cos(orbit.node), so = std::sin(orbit.node);
  const double ci = std::cos(orbit.i), si = std::sin(orbit.i);
  const double xp = cw * x - sw * y, yp = sw * x + cw * y;  // in the plane from the node
  return {co * xp - so * ci * yp, so * xp + co * ci * yp, si * yp};
}

// The body's geocentric longitude less the Sun's less 180 degrees (radians, -pi..pi), the
// body taken where it was when its light left it.
double FromOpposition(const Orbit& orbit, const EarthGrid& grid, std::size_t index) {
  const std::array<double, 3>& earth = grid.at(index);
  const double t = grid.time(index);
  std::array<double, 3> body = Place(orbit, t);
  double distance = std::hypot(body[0] - earth[0], body[1] - earth[1], body[2] - earth[2]);
  body = Place(orbit, t - kLightDaysPerAU * distance);
  const double bodyLongitude = std::atan2(body[1] - earth[1], body[0] - earth[0]);
  const double sunLongitude = std::atan2(-earth[1], -earth[0]);
  return std::remainder(bodyLongitude - sunLongitude - kPi, kTwoPi);
}

// The first opposition at or after grid index `start` and before `until` (Julian Date), by
// the sign of the difference at every quarter day, refined linearly; NaN when there is none.
double ReferenceOpposition(const Orbit& orbit, const EarthGrid& grid, std::size_t start,
                           double until) {
  double previous = FromOpposition(orbit, grid, start);
  for (std::size_t k = start + 1; k < grid.size() && grid.time(k - 1) < until; ++k) {
    const double next = FromOpposition(orbit, grid, k);
    if ((previous < 0.0) != (next < 0.0) && std::fabs(next - previous) < kPi) {
      const double t = grid.time(k - 1) + kStepDays * previous / (previous - next);
      return t <= until ? t : std::nan("");
    }
    previous = next;
  }
  return std::nan("");
}

OrbitType ElementsOf(const Orbit& orbit) {
  OrbitType elements;
  elements.Valid = true;
  elements.Name = "TEST";
  elements.q = orbit.a * (1.0 - orbit.e);
  elements.e = orbit.e;
  elements.i = orbit.i;
  elements.o = orbit.node;
  elements.w = orbit.perihelion;
  elements.Tp = orbit.tp;
  elements.T0 = 2000.0f;
  elements.m0 = 15.0f;
  elements.kmag = 0.15f;
  elements.InitVectors();
  return elements;
}

TEST(OppositionSearch, AThousandOrbitsAgreeWithAnIndependentSearch) {
  const double first = 2460676.5;  // 2025 January 1, 0 h TT
  std::mt19937 random(20250101);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Orbit> orbits;
  for (int k = 0; k < 1000; ++k) {
    Orbit orbit;
    // Most in the main belt and among the Mars crossers; one in fifty close to a year, whose
    // oppositions are years apart.
    orbit.a = k % 50 == 0 ? 1.02 + 0.28 * unit(random) : 1.3 + 3.2 * unit(random);
    orbit.e = 0.9 * unit(random);
    orbit.i = 60.0 * kDegToRad * unit(random);
    orbit.node = kTwoPi * unit(random);
    orbit.perihelion = kTwoPi * unit(random);
    orbit.tp = first - 2000.0 * unit(random);
    orbits.push_back(orbit);
  }
  // The program's searches first: their spans bound the reference's.
  const SunTable sun(first, first + 365.0 + 2400.0);
  std::vector<OppositionSearch> searches;
  double longest = 0.0;
  for (std::size_t k = 0; k < orbits.size(); ++k) {
    OrbitType elements = ElementsOf(orbits[k]);
    const double start = first + static_cast<double>(k % 365);
    searches.push_back(FindOpposition(elements, start, sun));
    longest = std::max(longest, searches.back().searchedUntil - first);
  }
  const EarthGrid grid(first, longest + 1.0);

  int found = 0, none = 0;
  double worst = 0.0;
  for (std::size_t k = 0; k < orbits.size(); ++k) {
    const std::size_t startIndex = (k % 365) * static_cast<std::size_t>(1.0 / kStepDays);
    const double start = grid.time(startIndex);
    const OppositionSearch& ours = searches[k];
    const double reference = ReferenceOpposition(orbits[k], grid, startIndex, ours.searchedUntil);
    const std::string what = "orbit " + std::to_string(k) + " a " + std::to_string(orbits[k].a) +
                             " e " + std::to_string(orbits[k].e) + " start " + std::to_string(start);
    if (std::isnan(reference)) {
      ++none;
      EXPECT_FALSE(ours.found) << what << " found " << std::to_string(ours.t);
      continue;
    }
    ++found;
    ASSERT_TRUE(ours.found) << what << " missing, reference " << std::to_string(reference);
    EXPECT_GE(ours.t, start) << what;
    EXPECT_NEAR(ours.t, reference, 0.1) << what;
    worst = std::max(worst, std::fabs(ours.t - reference));
  }
  EXPECT_GT(found, 900);
  RecordProperty("worst_days", std::to_string(worst));
  RecordProperty("without_opposition", std::to_string(none));
}

}  // namespace
}  // namespace qv
