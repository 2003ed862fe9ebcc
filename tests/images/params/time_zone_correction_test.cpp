// The clock time of an image turned into UT, and the FITS times that are UT already.
#include "images/params/time_zone_correction.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "images/image.h"

namespace qv {
namespace {

ImageDateTime At(int year, int month, int day, int hour, int min, int sec) {
  ImageDateTime d;
  d.Year = static_cast<Word>(year);
  d.Month = static_cast<Word>(month);
  d.Day = static_cast<Word>(day);
  d.Hour = static_cast<Word>(hour);
  d.Min = static_cast<Word>(min);
  d.Sec = static_cast<Word>(sec);
  return d;
}

struct ZoneCase {
  ImageDateTime clock;
  float zone;  // hours added to the clock time to obtain UT
  ImageDateTime ut;
};

TEST(CorrectTimeZone, AddsTheZoneAndCarriesTheDate) {
  const ZoneCase cases[] = {
      {At(1999, 3, 5, 21, 30, 0), -1.0f, At(1999, 3, 5, 20, 30, 0)},
      {At(1999, 3, 5, 21, 30, 0), 1.5f, At(1999, 3, 5, 23, 0, 0)},
      {At(1999, 3, 5, 22, 10, 0), 3.0f, At(1999, 3, 6, 1, 10, 0)},
      // The date advancing over the end of a year, and going back over the start of a month.
      {At(1999, 12, 31, 22, 10, 0), 3.0f, At(2000, 1, 1, 1, 10, 0)},
      {At(2000, 3, 1, 0, 20, 15), -1.5f, At(2000, 2, 29, 22, 50, 15)},
      // A zone of minutes only, negative: the whole hours and the minutes both take its sign.
      {At(1999, 3, 5, 10, 0, 0), -0.25f, At(1999, 3, 5, 9, 45, 0)},
      // Seconds written are kept, not cut to the second before.
      {At(1999, 3, 5, 20, 12, 59), 0.0f, At(1999, 3, 5, 20, 12, 59)},
  };
  for (const ZoneCase& c : cases) {
    ImageDateTime d = c.clock;
    CorrectTimeZone(d, c.zone);
    EXPECT_EQ(d, c.ut) << "zone " << c.zone << " at " << c.clock.Hour << ":" << c.clock.Min;
  }
}

TEST(CorrectTimeZone, KeepsTheMillisecondsAndCarries) {
  // A zone of 0.01 minute adds 0.6 s: kept (it was raised to the next whole minute).
  ImageDateTime d = At(1999, 3, 5, 20, 12, 59);
  CorrectTimeZone(d, 0.01f / 60.0f);
  EXPECT_EQ(d, (ImageDateTime{1999, 3, 5, 20, 12, 59, 600}));
  // The milliseconds of the clock time come along.
  d = At(1999, 3, 5, 21, 30, 0);
  d.Msec = 858;
  CorrectTimeZone(d, -1.0f);
  EXPECT_EQ(d, (ImageDateTime{1999, 3, 5, 20, 30, 0, 858}));
  // A time that passes midnight carries into the next day and year.
  d = At(1999, 12, 31, 23, 59, 59);
  d.Msec = 900;
  CorrectTimeZone(d, 0.01f / 60.0f);
  EXPECT_EQ(d, (ImageDateTime{2000, 1, 1, 0, 0, 0, 500}));
}

class CorrectImageTimeTest : public ::testing::Test {
 protected:
  CorrectImageTimeTest() { InitData.SetDefaults(); }
  ~CorrectImageTimeTest() override { InitData.SetDefaults(); }
};

TEST_F(CorrectImageTimeTest, AFitsTimeMarkedUTIsKeptWhateverTheZone) {
  InitData.CCD = FITSCCD;
  ImageType image;
  image.Param.Date = At(1999, 3, 5, 21, 30, 0);
  image.Facts.timeIsUT = true;
  for (float zone : {-1.0f, 3.0f, 5.5f}) {
    CorrectImageTime(image, zone);
    EXPECT_EQ(image.Param.Date, At(1999, 3, 5, 21, 30, 0)) << zone;
  }
}

TEST_F(CorrectImageTimeTest, OtherTimesAreCorrected) {
  // A FITS time not marked UT.
  InitData.CCD = FITSCCD;
  ImageType fits;
  fits.Param.Date = At(1999, 3, 5, 21, 30, 0);
  CorrectImageTime(fits, -1.0f);
  EXPECT_EQ(fits.Param.Date, At(1999, 3, 5, 20, 30, 0));
  // An image of another camera type.
  InitData.CCD = ST4CCD;
  ImageType st4;
  st4.Param.Date = At(1999, 3, 5, 21, 30, 0);
  CorrectImageTime(st4, -1.0f);
  EXPECT_EQ(st4.Param.Date, At(1999, 3, 5, 20, 30, 0));
}

}  // namespace
}  // namespace qv
