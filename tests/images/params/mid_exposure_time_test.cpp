// The arithmetic of the mid-exposure calculation: list entries, start times and the
// exposure-weighted mean of the mid-points.
#include "images/params/mid_exposure_time.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

ImageDateTime Day(int year, int month, int day) {
  ImageDateTime d;
  d.Year = static_cast<Word>(year);
  d.Month = static_cast<Word>(month);
  d.Day = static_cast<Word>(day);
  return d;
}

TEST(ExposureEntry, SeventeenCharactersWithTheExposureRounded) {
  EXPECT_EQ(ExposureEntry({20, 5, 7}, 60), " 20:05:07 -   60s");
  EXPECT_EQ(ExposureEntry({0, 0, 0}, 0), " 00:00:00 -    0s");
  EXPECT_EQ(ExposureEntry({23, 59, 59}, 9999), " 23:59:59 - 9999s");
  EXPECT_EQ(ExposureEntry({20, 0, 0}, 2.6), " 20:00:00 -    3s");
  EXPECT_EQ(ExposureEntry({20, 0, 0}, 2.6).size(), 17u);
}

struct MeanCase {
  std::vector<std::string> entries;
  ClockTime mid;
  long sum;
};

TEST(MeanMidExposure, WeightsTheMidPointsByTheirExposures) {
  const MeanCase cases[] = {
      // Mid-points 20:00:30 and 20:10:30.
      {{" 20:00:00 -   60s", " 20:10:00 -   60s"}, {20, 5, 30}, 120},
      // Half of 5 s is 2.5 s (it was cut to 2 s).
      {{" 20:00:00 -    5s"}, {20, 0, 2, 500}, 5},
      // A mean between two milliseconds is rounded: (7 x 20:00:03.5 + 3 x 20:00:01.5) / 10.
      {{" 20:00:00 -    7s", " 20:00:00 -    3s"}, {20, 0, 2, 900}, 10},
      // The longer exposure pulls the mean: (60 x 20:00:30 + 180 x 20:11:30) / 240.
      {{" 20:00:00 -   60s", " 20:10:00 -  180s"}, {20, 8, 45}, 240},
      // An entry of 0 s adds nothing to the mean.
      {{" 20:00:00 -   60s", " 21:00:00 -    0s"}, {20, 0, 30}, 60},
      // A 2.6 s exposure is listed and counted as 3 s: its mid-point is 1.5 s after the start.
      {{" 20:00:00 -    3s"}, {20, 0, 1, 500}, 3},
      // The hours as written: 23:59 and 00:01 average to noon, not to midnight.
      {{" 00:01:00 -   60s", " 23:59:00 -   60s"}, {12, 0, 30}, 120},
  };
  for (const MeanCase& c : cases) {
    const auto mean = MeanMidExposure(c.entries);
    ASSERT_TRUE(mean.has_value()) << c.entries.front();
    EXPECT_EQ(mean->time, c.mid) << c.entries.front() << " gives " << mean->time.hour << ":" << mean->time.min << ":"
                                 << mean->time.sec << "." << mean->time.msec;
    EXPECT_EQ(mean->exposureSum, c.sum);
  }
}

TEST(MeanMidExposure, ExposuresSummingToNothingHaveNoMean) {
  EXPECT_FALSE(MeanMidExposure({" 20:00:00 -    0s", " 20:10:00 -    0s"}).has_value());
  EXPECT_FALSE(MeanMidExposure({}).has_value());
}

TEST(ExposureSumDiffers, OnlyByOneSecondOrMoreFromAGivenHeaderTime) {
  EXPECT_TRUE(ExposureSumDiffers(120, 300));
  EXPECT_TRUE(ExposureSumDiffers(299, 300));
  EXPECT_TRUE(ExposureSumDiffers(301, 300));
  EXPECT_FALSE(ExposureSumDiffers(300, 300.9f));
  EXPECT_FALSE(ExposureSumDiffers(120, 0));
}

struct StartCase {
  ClockTime clock;
  float zone;
  ClockTime ut;
};

TEST(StartInUT, AddsTheZoneToTheClockTime) {
  const StartCase cases[] = {
      {{21, 30, 0}, -1.0f, {20, 30, 0}}, {{21, 30, 0}, 1.5f, {23, 0, 0}},  {{22, 10, 0}, 3.0f, {1, 10, 0}},
      {{0, 10, 0}, -1.0f, {23, 10, 0}},  {{20, 0, 59}, 0.0f, {20, 0, 59}},
  };
  for (const StartCase& c : cases) {
    EXPECT_EQ(StartInUT(Day(1999, 3, 5), c.clock.hour, c.clock.min, c.clock.sec, c.zone), c.ut)
        << c.clock.hour << ":" << c.clock.min << " zone " << c.zone;
  }
}

TEST(NextStart, AdvancesByTheExposureUnrounded) {
  const ImageDateTime d = Day(1999, 3, 5);
  EXPECT_EQ(NextStart(d, 20, 0, 0, 60), (ClockTime{20, 1, 0}));
  // 2.6 s twice: 20:00:02.6 shown as 20:00:02, then 20:00:05.2 shown as 20:00:05.
  EXPECT_EQ(NextStart(d, 20, 0, 0, 2.6), (ClockTime{20, 0, 2}));
  EXPECT_EQ(NextStart(d, 20, 0, 2.6, 2.6), (ClockTime{20, 0, 5}));
  EXPECT_EQ(NextStart(d, 23, 59, 30, 60), (ClockTime{0, 0, 30}));
}

TEST(ProposedSeriesStart, IsTheMidExposureLessHalfTheTotalInClockTime) {
  ParamType param;
  param.Date = Day(1999, 3, 5);
  param.Date.Hour = 20;
  param.Date.Min = 5;
  param.Date.Sec = 30;
  param.ExpTime = 120;
  EXPECT_EQ(ProposedSeriesStart(param, 1.0f), (ClockTime{19, 4, 30}));
  // Minutes of the zone go the other way: UT = clock - 1.5 h.
  EXPECT_EQ(ProposedSeriesStart(param, -1.5f), (ClockTime{21, 34, 30}));
  param.ExpTime = 0;
  EXPECT_EQ(ProposedSeriesStart(param, 0.0f), (ClockTime{20, 5, 30}));
  // Back over midnight.
  param.Date.Hour = 0;
  param.Date.Min = 0;
  param.Date.Sec = 30;
  param.ExpTime = 120;
  EXPECT_EQ(ProposedSeriesStart(param, 0.0f), (ClockTime{23, 59, 30}));
}

}  // namespace
}  // namespace qv
