// Twilight: days without astronomical twilight, the 24 hours after the start, and the
// times of PyEphem (computed live by Debian's /usr/bin/python3 with pyephem_info.py: the
// Sun's centre at -18 degrees, no refraction).
#include "ephem/twilight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.h"
#include "pyephem_runner.h"

namespace qv {
namespace {

constexpr double kDeltaT_s = 69.0;

TEST(Twilight, HighSummerAt60NorthHasNoneAndGivesMidnightUT) {
  // 2020 June 21, 0 h UT: the Sun stays above -18 degrees all night at 60 degrees north.
  const double jd = 2459021.5;
  for (EphemerisMode mode : {evening, morning}) {
    EXPECT_DOUBLE_EQ(Twilight(mode, -10.0 * kDegToRad, 60.0 * kDegToRad, kDeltaT_s, jd), jd);
  }
}

TEST(Twilight, PolarNightAndThePoleGiveMidnightUT) {
  // 2020 December 21: at 89 degrees north the Sun stays below -18 degrees all day.
  const double jd = 2459204.5;
  for (double latitude : {89.0 * kDegToRad, kPi / 2.0, -kPi / 2.0}) {
    for (EphemerisMode mode : {evening, morning}) {
      EXPECT_DOUBLE_EQ(Twilight(mode, 0.0, latitude, kDeltaT_s, jd), jd) << latitude;
    }
  }
}

TEST(Twilight, ComesWithinTheTwentyFourHoursAfterTheStart) {
  for (double jd = 2458849.5; jd < 2459215.5; jd += 29.0) {
    for (double longitude_deg = -180.0; longitude_deg <= 180.0; longitude_deg += 45.0) {
      for (double latitude_deg = -60.0; latitude_deg <= 60.0; latitude_deg += 15.0) {
        for (EphemerisMode mode : {evening, morning}) {
          const double t =
              Twilight(mode, longitude_deg * kDegToRad, latitude_deg * kDegToRad, kDeltaT_s, jd);
          ASSERT_GE(t, jd) << jd << " " << longitude_deg << " " << latitude_deg;
          ASSERT_LT(t, jd + 1.0) << jd << " " << longitude_deg << " " << latitude_deg;
        }
      }
    }
  }
}

TEST(Twilight, EveningComesAfterMorningAtTheSameLongitudeOnTheSameLocalDay) {
  // At Greenwich the local day is the UT day: dawn at about 4 h, dusk at about 20 h UT in
  // spring at 50 degrees north.
  const double jd = 2458940.5;  // 2020 April 1
  const double dawn = Twilight(morning, 0.0, 50.0 * kDegToRad, kDeltaT_s, jd);
  const double dusk = Twilight(evening, 0.0, 50.0 * kDegToRad, kDeltaT_s, jd);
  EXPECT_NEAR((dawn - jd) * 24.0, 3.7, 0.3);
  EXPECT_NEAR((dusk - jd) * 24.0, 20.3, 0.3);
}

struct Site {
  const char* name;
  double west_deg, north_deg;
};

const Site kSites[] = {{"Vienna", -16.37, 48.21},  {"Sydney", -151.21, -33.87},
                       {"Quito", 78.5, -0.2},       {"Tucson", 110.95, 32.2},
                       {"Cape Town", -18.42, -33.93}, {"Oslo", -10.75, 59.91}};

std::vector<double> Dates() {
  std::vector<double> jds;
  for (double jd = 2458849.5; jd < 2459215.5; jd += 11.0) jds.push_back(jd);  // 2020
  return jds;
}

TEST(Twilight, AgreesWithPyEphem) {
  std::string requests;
  for (const Site& site : kSites) {
    for (double jd : Dates()) {
      for (const char* kind : {"evening", "morning"}) {
        std::ostringstream line;
        line.precision(15);
        line << "twilight " << kind << " " << jd << " " << -site.west_deg << " "
             << site.north_deg << "\n";
        requests += line.str();
      }
    }
  }
  const std::vector<std::vector<double>> reference =
      testing::RunPyEphemScript("pyephem_info.py", requests);

  std::size_t k = 0;
  double worst_min = 0.0;
  std::string worstCase;
  int compared = 0;
  for (const Site& site : kSites) {
    for (double jd : Dates()) {
      for (EphemerisMode mode : {evening, morning}) {
        ASSERT_LT(k, reference.size());
        ASSERT_EQ(reference[k].size(), 1u);
        const double expected = reference[k++][0];
        const double t = Twilight(mode, site.west_deg * kDegToRad, site.north_deg * kDegToRad, kDeltaT_s, jd);
        if (std::isnan(expected)) {
          // No twilight that night: Oslo in early summer.
          EXPECT_DOUBLE_EQ(t, jd) << site.name << " " << jd;
          continue;
        }
        // An event close to 0 h UT may fall just before the end of the day for one program
        // and just after its start for the other: the difference is then taken modulo a day.
        const double d_min = std::remainder(t - expected, 1.0) * 1440.0;
        // Both follow the apparent Sun to an arcsecond or so; where it only just reaches -18
        // degrees (Oslo before and after the summer) its altitude changes slowly, and an
        // arcsecond is a few seconds of time.
        const double limit_min = 0.5;
        EXPECT_LT(std::fabs(d_min), limit_min) << site.name << " " << jd << " " << mode;
        ++compared;
        if (std::fabs(d_min) > worst_min) {
          worst_min = std::fabs(d_min);
          worstCase = std::string(site.name) + " " + std::to_string(jd);
        }
      }
    }
  }
  EXPECT_GT(compared, 300);
  RecordProperty("worst_twilight_minutes", std::to_string(worst_min));
}

// Every night of a year at 48 and 60 degrees north, at two longitudes, against PyEphem's
// next event after the start of the day and after a minute before ours: ours within half a
// minute of PyEphem's, none of PyEphem's missed earlier in the day, none found where PyEphem
// has none, and every instant UT (the table of old took it for TT and printed times a minute
// early, the dawn of 2025 June 12 at 48 degrees north as "Jun 11 23:58").
TEST(Twilight, EveryNightOfAYearAt48And60NorthAgreesWithPyEphem) {
  struct Night {
    double west_deg, north_deg, jd;
    EphemerisMode mode;
    double ours;  // UT, or jd where there is none
  };
  const double places[][2] = {{-16.4, 48.0}, {71.0, 48.0}, {-10.8, 60.0}, {122.0, 60.0}};
  const double first = 2460676.5;  // 2025 January 1
  const double halfMinute = 0.5 / 1440.0;
  std::vector<Night> nights;
  std::string requests;
  auto request = [&](const Night& night, double from) {
    std::ostringstream line;
    line.precision(15);
    line << "twilight " << (night.mode == evening ? "evening" : "morning") << " " << from << " "
         << -night.west_deg << " " << night.north_deg << "\n";
    requests += line.str();
  };
  for (const auto& place : places) {
    for (int day = 0; day < 365; ++day) {
      for (EphemerisMode mode : {evening, morning}) {
        Night night{place[0], place[1], first + day, mode, 0.0};
        night.ours = Twilight(mode, night.west_deg * kDegToRad, night.north_deg * kDegToRad,
                              kDeltaT_s, night.jd);
        nights.push_back(night);
        request(night, night.jd);
        request(night, night.ours == night.jd ? night.jd : night.ours - 2.0 * halfMinute);
      }
    }
  }
  const std::vector<std::vector<double>> reference =
      testing::RunPyEphemScript("pyephem_info.py", requests);
  ASSERT_EQ(reference.size(), 2 * nights.size());
  double worst_min = 0.0;
  int withoutTwilight = 0;
  for (std::size_t k = 0; k < nights.size(); ++k) {
    const Night& night = nights[k];
    const double fromStart = reference[2 * k][0];
    const double nearOurs = reference[2 * k + 1][0];
    const std::string where = std::to_string(night.west_deg) + " " +
                              std::to_string(night.north_deg) + " " + std::to_string(night.jd) +
                              (night.mode == evening ? " evening" : " morning");
    if (night.ours == night.jd) {
      ++withoutTwilight;
      EXPECT_TRUE(std::isnan(fromStart) || fromStart > night.jd + 1.0 - halfMinute) << where;
      continue;
    }
    const double d_min = (night.ours - nearOurs) * 1440.0;
    worst_min = std::max(worst_min, std::fabs(d_min));
    EXPECT_LT(std::fabs(d_min), 0.5) << where;
    EXPECT_GT(fromStart, night.ours - halfMinute) << where;
  }
  // At 60 degrees north the Sun stays above -18 degrees from about May 1 to August 12.
  EXPECT_GT(withoutTwilight, 2 * 2 * 90);
  RecordProperty("worst_twilight_minutes", std::to_string(worst_min));
}

}  // namespace
}  // namespace qv
