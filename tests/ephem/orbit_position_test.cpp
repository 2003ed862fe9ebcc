// Positions from orbital elements: against PyEphem (computed live by Debian's /usr/bin/python3
// with pyephem_orbit.py) for real objects, and the cases the solvers and the elements make
// special.
#include "ephem/orbit_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/element_file.h"
#include "ephem/equinox.h"
#include "ephem/kepler.h"
#include "ephem/orbit_type.h"
#include "platform/base/program_end.h"
#include "pyephem_runner.h"

namespace qv {
namespace {

// Published elements, ecliptic and equinox J2000.0, angles in degrees, rounded.
struct Published {
  const char* name;
  bool meanAnomalyGiven;  // a, M at epoch (minor planets) or q, Tp (comets)
  double aOrQ, e, i, node, peri, mOrTp, epoch;
  bool comet;
  double h, g;
  std::vector<double> dates;  // TT
};

const Published kObjects[] = {
    // Main belt: (1) Ceres, MPC elements for epoch 2023 Feb 25.0 TT.
    {"Ceres", true, 2.7671, 0.0785, 10.5877, 80.2550, 73.4218, 291.378, 2460000.5, false, 3.34,
     0.12, {2451545.0, 2455000.5, 2460000.5, 2460400.5, 2462000.5}},
    // Near-Earth (Amor): (433) Eros, MPC elements for epoch 2023 Feb 25.0 TT.
    {"Eros", true, 1.45813, 0.22283, 10.8284, 304.2994, 178.8828, 246.95, 2460000.5, false,
     10.39, 0.46, {2459800.5, 2459900.5, 2460000.5, 2460100.5, 2460250.5}},
    // Periodic comet, retrograde, e below 0.98: 1P/Halley at its 1986 return.
    {"Halley", false, 0.5871035, 0.9672760, 162.2422, 58.8601, 111.8657, 2446470.95891, 0.0,
     true, 5.5, 8.0, {2446100.5, 2446400.5, 2446470.95891, 2446530.5, 2446900.5}},
    // Near-parabolic comet: C/1995 O1 (Hale-Bopp).
    {"Hale-Bopp", false, 0.914142, 0.995068, 89.4291, 282.4707, 130.5887, 2450539.6373, 0.0,
     true, -0.8, 10.0, {2450200.5, 2450450.5, 2450539.6373, 2450700.5, 2451000.5}},
    // Hyperbolic: 1I/2017 U1 ('Oumuamua); from a month after perihelion on, its place comes
    // from the hyperbolic Kepler equation. Around its closest approach (0.16 to 0.36 AU, 2017
    // October 10 to 25) the two programs part by up to 3.4 arcseconds, which a difference of
    // 3e-6 AU in the Sun or the body explains; the dates here are at 0.4 AU and beyond.
    {"Oumuamua", false, 0.255912, 1.201134, 122.7417, 24.5969, 241.8105, 2458006.0073, 0.0,
     true, 22.0, 10.0, {2457960.5, 2458006.0073, 2458030.5, 2458060.5, 2458075.5, 2458120.5}},
};

OrbitType ElementsOf(const Published& object) {
  OrbitType elements;
  elements.Valid = true;
  elements.Comet = object.comet;
  elements.e = object.e;
  if (object.meanAnomalyGiven) {
    // As the entry form does: q from a, and Tp from the mean anomaly at the epoch.
    const double a = object.aOrQ;
    elements.q = a * (1.0 - object.e);
    elements.Tp = object.epoch - object.mOrTp / (kGaussDegreesPerDay / (a * std::sqrt(a)));
    elements.JDEpoch = object.epoch;
  } else {
    elements.q = object.aOrQ;
    elements.Tp = object.mOrTp;
  }
  elements.i = object.i * kDegToRad;
  elements.o = object.node * kDegToRad;
  elements.w = object.peri * kDegToRad;
  elements.T0 = 2000.0f;
  elements.m0 = static_cast<float>(object.h);
  elements.kmag = static_cast<float>(object.g);
  elements.Name = object.name;
  elements.InitVectors();
  return elements;
}

std::string PyEphemRequest(const Published& object, double jd) {
  std::ostringstream line;
  line.precision(15);
  line << (object.meanAnomalyGiven ? "ellipse " : "perihelion ") << jd << " " << object.aOrQ
       << " " << object.e << " " << object.i << " " << object.node << " " << object.peri << " "
       << object.mOrTp << " ";
  if (object.meanAnomalyGiven) line << object.epoch << " ";
  line << object.h << " " << object.g << "\n";
  return line.str();
}

struct ReferencePlace {
  double ra_deg, dec_deg, r, delta, mag;
};

std::vector<ReferencePlace> PyEphemPlaces(const std::string& requests) {
  std::vector<ReferencePlace> places;
  for (const std::vector<double>& row : testing::RunPyEphemScript("pyephem_orbit.py", requests)) {
    if (row.size() == 5) places.push_back({row[0], row[1], row[2], row[3], row[4]});
  }
  return places;
}

// Angle between two directions (radians).
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double x = std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2) +
                   std::sin(dec1) * std::sin(dec2);
  const double y = std::hypot(std::cos(dec2) * std::sin(ra1 - ra2),
                              std::cos(dec1) * std::sin(dec2) -
                                  std::sin(dec1) * std::cos(dec2) * std::cos(ra1 - ra2));
  return std::atan2(y, x);
}

TEST(GeocentricPos, AgreesWithPyEphemForRealObjects) {
  std::string requests;
  for (const Published& object : kObjects) {
    for (double jd : object.dates) requests += PyEphemRequest(object, jd);
  }
  const std::vector<ReferencePlace> reference = PyEphemPlaces(requests);

  std::size_t k = 0;
  double worstArcsec = 0.0, worstDistance = 0.0, worstMag = 0.0;
  for (const Published& object : kObjects) {
    for (double jd : object.dates) {
      ASSERT_LT(k, reference.size());
      const ReferencePlace& expected = reference[k++];
      OrbitType elements = ElementsOf(object);
      double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
      float elongation = 0.0f, magnitude = 0.0f;
      ASSERT_TRUE(elements.GeocentricPos(jd, ra, dec, r, delta, elongation, magnitude));
      // PyEphem's Sun is the full VSOP87 theory, ours the truncated one.
      const double arcsec =
          Separation(ra, dec, expected.ra_deg * kDegToRad, expected.dec_deg * kDegToRad) / kArcsecToRad;
      EXPECT_LT(arcsec, 3.0) << object.name << " " << jd;
      EXPECT_NEAR(r, expected.r, 1e-5) << object.name << " " << jd;
      EXPECT_NEAR(delta, expected.delta, 1e-5) << object.name << " " << jd;
      worstArcsec = std::max(worstArcsec, arcsec);
      worstDistance = std::max({worstDistance, std::fabs(r - expected.r),
                                std::fabs(delta - expected.delta)});
      if (!object.comet) {
        EXPECT_NEAR(magnitude, expected.mag, 0.05) << object.name << " " << jd;
        worstMag = std::max(worstMag, std::fabs(magnitude - expected.mag));
      }
    }
  }
  EXPECT_EQ(k, reference.size());
  RecordProperty("worst_arcsec", std::to_string(worstArcsec));
  RecordProperty("worst_distance_au", std::to_string(worstDistance));
  RecordProperty("worst_magnitude", std::to_string(worstMag));
}

OrbitType Orbit(double q, double e, double tp) {
  OrbitType elements;
  elements.Valid = true;
  elements.q = q;
  elements.e = e;
  elements.Tp = tp;
  elements.i = 0.3;
  elements.w = 1.0;
  elements.o = 2.0;
  elements.m0 = 12.0f;
  elements.kmag = 0.15f;
  elements.InitVectors();
  return elements;
}

struct Place {
  double ra = 0, dec = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  bool ok = false;
};

Place Geocentric(OrbitType& elements, double jd) {
  Place p;
  p.ok = elements.GeocentricPos(jd, p.ra, p.dec, p.r, p.delta, p.elongation, p.magnitude);
  return p;
}

TEST(Position, EccentricityFromPointNineEightIsSolvedAsNearParabolic) {
  // The distance from the Sun returned is the one of the first solution, at the instant
  // itself; the two solvers agree only to some 1e-12 AU, so it tells which one was used.
  const double tp = 2451545.0, jd = tp + 150.0, q = 1.0;
  for (double e : {0.979, 0.98}) {
    OrbitType elements = Orbit(q, e, tp);
    const Place p = Geocentric(elements, jd);
    ASSERT_TRUE(p.ok);
    const double a = q / (1.0 - e);
    double nu = 0.0, rKepler = 0.0, rParabola = 0.0;
    const double n = kGaussDegreesPerDay / (a * std::sqrt(a));  // degrees per day
    KeplerEqu((jd - tp) * n * kDegToRad, a, e, nu, rKepler);
    ParabolaEqu(q, e, jd, tp, nu, rParabola);
    ASSERT_NE(rKepler, rParabola);
    EXPECT_EQ(p.r, e < 0.98 ? rKepler : rParabola) << e;
  }
}

TEST(Position, AtPerihelionTheDistanceFromTheSunIsQ) {
  for (double e : {0.3, 0.979, 0.98, 1.0, 1.3}) {
    OrbitType elements = Orbit(0.8, e, 2451600.5);
    const Place p = Geocentric(elements, 2451600.5);
    ASSERT_TRUE(p.ok);
    EXPECT_NEAR(p.r, 0.8, 1e-12) << e;
  }
}

TEST(Position, GeocentricIgnoresTheObserverAndTopocentricUsesIt) {
  OrbitType elements = ElementsOf(kObjects[1]);  // Eros, some 0.2 to 2 AU away
  const double jd = 2459900.5;
  const Place geo = Geocentric(elements, jd);
  Place p;
  ASSERT_TRUE(elements.Position(false, jd, 1.0, 0.7, 2000.0, 69.0, p.ra, p.dec, p.r, p.delta,
                                p.elongation, p.magnitude));
  EXPECT_EQ(p.ra, geo.ra);
  EXPECT_EQ(p.dec, geo.dec);
  EXPECT_EQ(p.delta, geo.delta);

  Place topo;
  ASSERT_TRUE(elements.TopocentricPos(jd, 1.0, 0.7, 2000.0, 69.0, topo.ra, topo.dec, topo.r,
                                      topo.delta, topo.elongation, topo.magnitude));
  // The observer is one Earth radius from the centre: the place moves by at most the
  // horizontal parallax, the distance by at most an Earth radius.
  const double shift = Separation(topo.ra, topo.dec, geo.ra, geo.dec);
  EXPECT_GT(shift, 0.0);
  EXPECT_LT(shift, 1.0001 * kEarthRadiusAU / geo.delta);
  EXPECT_LT(std::fabs(topo.delta - geo.delta), 1.0001 * kEarthRadiusAU);
  EXPECT_EQ(topo.r, geo.r);
}

TEST(Position, ElementsOfAnotherEquinoxAreConvertedInTheObject) {
  OrbitType b1950 = Orbit(1.5, 0.2, 2451500.5);
  b1950.T0 = 1950.0f;
  b1950.InitVectors();
  OrbitType converted = b1950;
  converted.ChangeAequinox(JD1950, JD2000);

  const Place p = Geocentric(b1950, 2451545.0);
  EXPECT_EQ(b1950.T0, 2000.0f);
  EXPECT_EQ(b1950.o, converted.o);
  const Place expected = Geocentric(converted, 2451545.0);
  EXPECT_EQ(p.ra, expected.ra);
  EXPECT_EQ(p.dec, expected.dec);
}

TEST(Position, ElementsWithoutAnOrbitAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double q, e, tp;
  };
  const Case cases[] = {
      {"q = 0, ellipse", 0.0, 0.5, 2451545.0},
      {"q = 0, parabola", 0.0, 1.0, 2451545.0},
      {"q < 0, ellipse", -1.0, 0.5, 2451545.0},
      {"q < 0, hyperbola", -0.5, 1.2, 2451545.0},
      {"negative e", 1.0, -0.2, 2451545.0},
      {"NaN perihelion time", 1.0, 0.5, nan},
      // Finite, but the mean motion or the time from perihelion would overflow.
      {"q = 1e-300", 1e-300, 0.5, 2451545.0},
      {"q = 1e300", 1e300, 0.5, 2451545.0},
      {"e = 1e10", 1.0, 1e10, 2451545.0},
      {"Tp = 1e300", 1.0, 1.5, 1e300},
  };
  for (const Case& c : cases) {
    OrbitType elements = Orbit(c.q, c.e, c.tp);
    Place p;
    p.ra = p.dec = p.r = p.delta = 7.0;
    p.elongation = p.magnitude = 7.0f;
    EXPECT_FALSE(elements.GeocentricPos(2451545.5, p.ra, p.dec, p.r, p.delta, p.elongation,
                                        p.magnitude))
        << c.what;
    EXPECT_EQ(p.ra, 0.0) << c.what;
    EXPECT_EQ(p.delta, 0.0) << c.what;
    EXPECT_EQ(p.magnitude, 0.0f) << c.what;
  }
}

TEST(Position, EveryCutOrChangedElementLineIsHandled) {
  // Element files are often typed by hand. Whatever a line is cut to or holds, reading it
  // must not crash, and elements that read as valid must give a finite place.
  const std::string good =
      "Halley              1 2446470.9589100  0.587103500 0.9672760  2.83165011  1.95243541"
      "  1.02730285  -80005.5 2000.0       0.00000 MPC";
  std::vector<std::string> lines;
  for (std::size_t length = 0; length <= good.size(); ++length) {
    lines.push_back(good.substr(0, length));
  }
  for (std::size_t at = 20; at < good.size(); at += 3) {
    for (const char* text : {"9", "-", "0", " 1e300 ", " 1e-300 ", ".", "E"}) {
      lines.push_back(good.substr(0, at) + text + good.substr(at + 1));
    }
  }
  int valid = 0;
  for (const std::string& line : lines) {
    OrbitType elements;
    const bool parsed = ParseElementLine(line, elements);
    if (!parsed || !elements.HasComputableOrbit()) continue;
    ++valid;
    for (double jd : {2446400.5, 2460000.5}) {
      Place p = Geocentric(elements, jd);
      ASSERT_TRUE(p.ok) << line;
      EXPECT_TRUE(std::isfinite(p.ra) && std::isfinite(p.dec) && std::isfinite(p.r) &&
                  std::isfinite(p.delta))
          << line;
    }
  }
  EXPECT_GT(valid, 50);
}

TEST(MinorPlanetMagnitude, ZeroPhaseAngleHasNoPhaseTerm) {
  // Sun, Earth and body in a line: r = 2.5, delta = 1.5, Sun 1 AU from the Earth. The
  // phase term's limit at a phase angle of 0 is 0 for every G.
  for (double g : {0.15, 0.5, -0.2}) {
    EXPECT_NEAR(MinorPlanetMagnitude(7.0, g, 2.5, 1.5, 1.0), 7.0 + 5.0 * std::log10(3.75), 1e-12);
  }
  // A rounded cosine just above 1 is the same phase angle.
  EXPECT_NEAR(MinorPlanetMagnitude(7.0, 0.15, 2.5, 1.5, 0.9999999999),
              7.0 + 5.0 * std::log10(3.75), 1e-9);
  // At a phase angle of 60 degrees (r = delta = sun distance) the published phase functions
  // give Phi1 = exp(-3.33 tan(30 deg)^0.63), Phi2 = exp(-1.87 tan(30 deg)^1.22).
  const double tau = std::tan(30.0 * kDegToRad);
  const double phase = -2.5 * std::log10(0.85 * std::exp(-3.33 * std::pow(tau, 0.63)) +
                                         0.15 * std::exp(-1.87 * std::pow(tau, 1.22)));
  EXPECT_NEAR(MinorPlanetMagnitude(7.0, 0.15, 1.0, 1.0, 1.0), 7.0 + phase, 1e-12);
}

TEST(CometMagnitude, FollowsTheLogarithmicLaw) {
  EXPECT_NEAR(CometMagnitude(8.5, 10.0, 1.0, 1.0), 8.5, 1e-12);
  EXPECT_NEAR(CometMagnitude(8.5, 10.0, 10.0, 0.1), 8.5 - 5.0 + 10.0, 1e-12);
}

}  // namespace
}  // namespace qv
