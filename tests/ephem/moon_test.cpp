// MoonPos: Meeus, Astronomical Algorithms, Example 47.a; the published table rows; and
// PyEphem's Moon, computed live by Debian's /usr/bin/python3 with pyephem_moon.py.
#include "ephem/moon_pos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "ephem/series_tables.h"
#include "pyephem_runner.h"

namespace qv {
namespace {

// The periodic sums come back in the book's integer units; 2 allows for rounding in the last unit
// of each coefficient.
TEST(MoonPos, MeeusExample47a) {
  // 1992 April 12.0 TD.
  const MoonSums sums = MoonPeriodicSums(2448724.5);
  EXPECT_NEAR(sums.longitude, -1127527, 2);
  EXPECT_NEAR(sums.latitude, -3229126, 2);
  EXPECT_NEAR(sums.distance, -16590875, 2);

  double longitude = 0.0, latitude = 0.0, parallax = 0.0;
  MoonPos(2448724.5, longitude, latitude, parallax);
  // Reduced by whole turns toward zero: -226.8373 degrees, that is 133.1627. The book adds
  // a rounded L' and Sigma_l, hence 1e-5 degree.
  EXPECT_NEAR(longitude / kDegToRad, 133.162655 - 360.0, 1e-5);
  // The latitude is its sum scaled by 1e-6 degree: -3229126 gives -3.229126 degrees.
  EXPECT_NEAR(latitude / kDegToRad, -3.229126, 1e-6);
  // The distance follows from the parallax as Earth radius over sin(parallax).
  EXPECT_NEAR(kEarthRadiusKm / std::sin(parallax), 368409.7, 0.1);
  EXPECT_NEAR(parallax / kDegToRad, 0.991990, 1e-6);
}

// Checks sample rows against the published table, then counts the nonzero coefficients in each
// column.
TEST(MoonPos, PublishedRowsAndTermCounts) {
  const MoonDistanceTerm& l0 = kMoonLongitudeDistance[0];
  EXPECT_EQ((std::vector<double>{l0.d, l0.m, l0.mPrime, l0.f, l0.longitude, l0.distance}),
            (std::vector<double>{0, 0, 1, 0, 6288774, -20905355}));
  const MoonDistanceTerm& l1 = kMoonLongitudeDistance[1];
  EXPECT_EQ((std::vector<double>{l1.d, l1.m, l1.mPrime, l1.f, l1.longitude, l1.distance}),
            (std::vector<double>{2, 0, -1, 0, 1274027, -3699111}));
  EXPECT_EQ(kMoonLongitudeDistance[2].longitude, 658314);
  const MoonLatitudeTerm& b1 = kMoonLatitude[1];
  EXPECT_EQ((std::vector<double>{b1.d, b1.m, b1.mPrime, b1.f, b1.latitude}),
            (std::vector<double>{0, 0, 1, 1, 280602}));
  EXPECT_EQ(kMoonLatitude[0].latitude, 5128122);
  EXPECT_EQ(kMoonLatitude[59].latitude, 107);
  EXPECT_EQ(kMoonLatitude[59].m, -2);

  // Rows whose coefficient is zero are terms the theory does not have; the last present
  // terms are Sigma_l (2, 0, 3, 0) 294 and Sigma_r (2, 0, -1, -2) 8752.
  int longitudeTerms = 0, distanceTerms = 0, latitudeTerms = 0;
  // The whole table is walked, so these keep the last row whose coefficient in that column is
  // nonzero.
  std::vector<double> lastLongitude, lastDistance;
  for (const MoonDistanceTerm& term : kMoonLongitudeDistance) {
    if (term.longitude != 0) {
      ++longitudeTerms;
      lastLongitude = {term.d, term.m, term.mPrime, term.f, term.longitude};
    }
    if (term.distance != 0) {
      ++distanceTerms;
      lastDistance = {term.d, term.m, term.mPrime, term.f, term.distance};
    }
  }
  EXPECT_EQ(lastLongitude, (std::vector<double>{2, 0, 3, 0, 294}));
  EXPECT_EQ(lastDistance, (std::vector<double>{2, 0, -1, -2, 8752}));
  // The comparison converts to 1 for each nonzero latitude coefficient and 0 otherwise.
  for (const MoonLatitudeTerm& term : kMoonLatitude) latitudeTerms += term.latitude != 0;
  EXPECT_EQ(longitudeTerms, 59);
  EXPECT_EQ(distanceTerms, 46);
  EXPECT_EQ(latitudeTerms, 60);
}

// One reference row read back from the script: ecliptic longitude and latitude in degrees,
// distance in kilometres.
struct MoonPlace {
  double longitude_deg, latitude_deg, distance_km;
};

// Runs pyephem_moon.py for the dates and reads its lines back.
std::vector<MoonPlace> PyEphemMoon(const std::vector<double>& jds) {
  std::ostringstream input;
  input.precision(17);
  for (double jd : jds) input << jd << "\n";
  std::vector<MoonPlace> places;
  // Only rows of exactly three values become places; a malformed line is skipped, and the caller's
  // size check then reports it.
  for (const std::vector<double>& row : testing::RunPyEphemScript("pyephem_moon.py", input.str())) {
    if (row.size() == 3) places.push_back({row[0], row[1], row[2]});
  }
  return places;
}

TEST(MoonPos, AgreesWithPyEphemFrom1900To2100) {
  std::vector<double> jds;
  // The step of 97.531 days is not a whole number of days or lunar months, so the samples fall at
  // varied phases and times of day.
  for (double jd = 2415020.5; jd <= 2488070.5; jd += 97.531) jds.push_back(jd);
  const std::vector<MoonPlace> reference = PyEphemMoon(jds);
  ASSERT_EQ(reference.size(), jds.size());

  double worstLongitude = 0.0, worstLatitude = 0.0, worstParallax = 0.0;
  for (std::size_t i = 0; i < jds.size(); ++i) {
    double longitude = 0.0, latitude = 0.0, parallax = 0.0;
    MoonPos(jds[i], longitude, latitude, parallax);
    const double dLongitude_arcsec =
        std::remainder(longitude / kDegToRad - reference[i].longitude_deg, 360.0) * 3600.0;
    const double dLatitude_arcsec = (latitude / kDegToRad - reference[i].latitude_deg) * 3600.0;
    // The same relation as in Example 47.a, inverted: the script gives a distance, which becomes a
    // parallax for comparison.
    const double referenceParallax = std::asin(kEarthRadiusKm / reference[i].distance_km);
    const double dParallax_arcsec = (parallax - referenceParallax) / kArcsecToRad;
    // Multiplying by cos(latitude) turns the longitude difference into an arc on the sky, which
    // shrinks toward the ecliptic poles.
    EXPECT_LT(std::fabs(dLongitude_arcsec * std::cos(latitude)), 20.0) << jds[i];
    EXPECT_LT(std::fabs(dLatitude_arcsec), 20.0) << jds[i];
    // The distance series is good to some 10 km, about 0.1" of parallax.
    EXPECT_LT(std::fabs(dParallax_arcsec), 0.5) << jds[i];
    worstLongitude = std::max(worstLongitude, std::fabs(dLongitude_arcsec));
    worstLatitude = std::max(worstLatitude, std::fabs(dLatitude_arcsec));
    worstParallax = std::max(worstParallax, std::fabs(dParallax_arcsec));
  }
  // The worst differences are written into the test report, and the longitude figure is not scaled
  // by cos(latitude).
  RecordProperty("worst_longitude_arcsec", std::to_string(worstLongitude));
  RecordProperty("worst_latitude_arcsec", std::to_string(worstLatitude));
  RecordProperty("worst_parallax_arcsec", std::to_string(worstParallax));
}

}  // namespace
}  // namespace qv
