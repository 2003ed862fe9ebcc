// MoonData and SunData: the Moon's illumination at full and new Moon, its distance from an
// object, and the altitudes and illumination of PyEphem (computed live by Debian's
// /usr/bin/python3 with pyephem_info.py).
#include "ephem/moon_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/moon_pos.h"
#include "ephem/sidereal_time.h"
#include "ephem/sun_data.h"
#include "pyephem_runner.h"

namespace qv {
namespace {

// TT - UT in 2000 and around 2020 (seconds).
constexpr double kDeltaT2000_s = 64.0;
constexpr double kDeltaT2020_s = 69.3;

TEST(MoonIlluminatedFraction, FullAndNewMoon) {
  EXPECT_NEAR(MoonIlluminatedFraction(0.0), 100.0, 1e-12);
  EXPECT_NEAR(MoonIlluminatedFraction(kPi), 0.0, 1e-12);
  EXPECT_NEAR(MoonIlluminatedFraction(kPi / 2.0), 50.0, 1e-12);
}

TEST(MoonData, IlluminationAtFullAndNewMoonOf2000January) {
  // Full Moon 2000 January 21, 4:40 UT (the total lunar eclipse); new Moon January 6,
  // 18:14 UT (Meeus, Astronomical Phenomena tables; USNO).
  const double fullMoon = 2451564.5 + (4.0 + 40.0 / 60.0) / 24.0 + kDeltaT2000_s / 86400.0;
  const double newMoon = 2451549.5 + (18.0 + 14.0 / 60.0) / 24.0 + kDeltaT2000_s / 86400.0;
  float distance = 0.0f, illumination = 0.0f, altitude = 0.0f;
  MoonData(fullMoon, 0.0, 0.0, 0.0, 0.0, distance, illumination, altitude);
  EXPECT_GT(illumination, 99.9f);
  EXPECT_LE(illumination, 100.0f);
  MoonData(newMoon, 0.0, 0.0, 0.0, 0.0, distance, illumination, altitude);
  // Not quite 0: the Moon passes up to 5 degrees north or south of the Sun, (1 - cos 5)/2.
  EXPECT_LT(illumination, 0.2f);
  EXPECT_GE(illumination, 0.0f);
}

TEST(MoonData, DistanceFromTheMoonsOwnPlaceAndFromTheOppositePoint) {
  const double jd = 2459000.5;
  double longitude = 0.0, latitude = 0.0, parallax = 0.0, ra = 0.0, dec = 0.0;
  MoonPos(jd, longitude, latitude, parallax);
  EclAequ(jd, longitude, latitude, ra, dec);
  float distance = 0.0f, illumination = 0.0f, altitude = 0.0f;
  MoonData(jd, 1.0, 0.7, ra, dec, distance, illumination, altitude);
  EXPECT_NEAR(distance, 0.0, 1e-3);
  MoonData(jd, 1.0, 0.7, ra + kPi, -dec, distance, illumination, altitude);
  EXPECT_NEAR(distance, kPi, 1e-3);
}

TEST(MoonData, MoonAtTheZenithOfItsOwnSiderealTimeAndLatitude) {
  const double jd = 2459000.5;
  double longitude = 0.0, latitude = 0.0, parallax = 0.0, ra = 0.0, dec = 0.0;
  MoonPos(jd, longitude, latitude, parallax);
  EclAequ(jd, longitude, latitude, ra, dec);
  float distance = 0.0f, illumination = 0.0f, altitude = 0.0f;
  MoonData(jd, ra, dec, 0.0, 0.0, distance, illumination, altitude);
  // The latitude passes through a single in degrees, and the refraction formula gives
  // -0.002' at the zenith: hence 1e-5.
  EXPECT_NEAR(altitude, kPi / 2.0, 1e-5);
}

struct Site {
  double west_deg, north_deg;
};

// Vienna, Sydney, Quito, Tucson, Tromsoe.
const Site kSites[] = {{-16.37, 48.21}, {-151.21, -33.87}, {78.5, -0.2}, {110.95, 32.2},
                       {-18.95, 69.65}};

std::string Request(const char* kind, double jdUt, const Site& site) {
  std::ostringstream line;
  line.precision(15);
  line << kind << " " << jdUt << " " << -site.west_deg << " " << site.north_deg << "\n";
  return line.str();
}

std::vector<double> Instants() {
  // Every 3.7 days through a year and a half: all phases, all hour angles.
  std::vector<double> jds;
  for (double jd = 2458850.5; jd < 2459400.0; jd += 3.7 + 0.137) jds.push_back(jd);
  return jds;
}

TEST(MoonData, AltitudeAndIlluminationAgreeWithPyEphem) {
  std::string requests;
  for (const Site& site : kSites) {
    for (double jd : Instants()) requests += Request("moon", jd, site);
  }
  const std::vector<std::vector<double>> reference =
      testing::RunPyEphemScript("pyephem_info.py", requests);

  std::size_t k = 0;
  double worstAltitude_deg = 0.0, worstIllumination = 0.0;
  for (const Site& site : kSites) {
    for (double jdUt : Instants()) {
      ASSERT_LT(k, reference.size());
      const std::vector<double>& expected = reference[k++];
      ASSERT_EQ(expected.size(), 2u);
      const double siderealTime = SidTime(jdUt, static_cast<float>(site.west_deg));
      float distance = 0.0f, illumination = 0.0f, altitude = 0.0f;
      MoonData(jdUt + kDeltaT2020_s / 86400.0, siderealTime, site.north_deg * kDegToRad, 0.0, 0.0,
               distance, illumination, altitude);
      const double dAltitude_deg = altitude / kDegToRad - expected[0];
      const double dIllumination = illumination - expected[1];
      EXPECT_LT(std::fabs(dIllumination), 2.0) << jdUt;
      // Below -1 degree the program adds no refraction, PyEphem still some.
      if (expected[0] > 0.0) {
        EXPECT_LT(std::fabs(dAltitude_deg), 0.3) << jdUt;
        worstAltitude_deg = std::max(worstAltitude_deg, std::fabs(dAltitude_deg));
      }
      worstIllumination = std::max(worstIllumination, std::fabs(dIllumination));
    }
  }
  RecordProperty("worst_moon_altitude_deg", std::to_string(worstAltitude_deg));
  RecordProperty("worst_illumination_percent", std::to_string(worstIllumination));
}

TEST(SunData, AltitudeAgreesWithPyEphem) {
  std::string requests;
  for (const Site& site : kSites) {
    for (double jd : Instants()) requests += Request("sun", jd, site);
  }
  const std::vector<std::vector<double>> reference =
      testing::RunPyEphemScript("pyephem_info.py", requests);

  std::size_t k = 0;
  double worst_deg = 0.0;
  for (const Site& site : kSites) {
    for (double jdUt : Instants()) {
      ASSERT_LT(k, reference.size());
      const std::vector<double>& expected = reference[k++];
      ASSERT_EQ(expected.size(), 1u);
      if (expected[0] < 0.0) continue;  // below the horizon the refraction laws part
      const double siderealTime = SidTime(jdUt, static_cast<float>(site.west_deg));
      const float altitude =
          SunData(jdUt + kDeltaT2020_s / 86400.0, siderealTime, site.north_deg * kDegToRad);
      const double d_deg = altitude / kDegToRad - expected[0];
      EXPECT_LT(std::fabs(d_deg), 0.05) << jdUt;
      worst_deg = std::max(worst_deg, std::fabs(d_deg));
    }
  }
  RecordProperty("worst_sun_altitude_deg", std::to_string(worst_deg));
}

}  // namespace
}  // namespace qv
