// The image date and time of a Julian Date: the millisecond rounding both the readers and the
// time-zone correction store, the carry of a time that rounds to midnight, and the seconds
// field of the dialogs.
#include "images/image_date.h"

#include <gtest/gtest.h>

#include "ephem/calendar.h"

namespace qv {
namespace {

ImageDateTime At(int hour, int min, int sec, int msec, int year = 1999, int month = 12, int day = 31) {
  ImageDateTime d;
  d.Year = static_cast<Word>(year);
  d.Month = static_cast<Word>(month);
  d.Day = static_cast<Word>(day);
  d.Hour = static_cast<Word>(hour);
  d.Min = static_cast<Word>(min);
  d.Sec = static_cast<Word>(sec);
  d.Msec = static_cast<Word>(msec);
  return d;
}

TEST(ImageDateOfJulianDate, RoundsToTheMillisecondAndCarries) {
  struct Case {
    double minutes;  // of 1999 December 31, 23 h
    ImageDateTime expected;
  };
  const Case cases[] = {
      // A whole second stays on it.
      {30 + 15 / 60.0, At(23, 30, 15, 0)},
      // Fractions are kept, not cut to the second (the fault: 0.75 s lost on real frames).
      {30 + 14.9 / 60.0, At(23, 30, 14, 900)},
      {30 + 59.7 / 60.0, At(23, 30, 59, 700)},
      {30 + 12.8584 / 60.0, At(23, 30, 12, 858)},
      {30 + 12.8586 / 60.0, At(23, 30, 12, 859)},
      // Within half a millisecond of the year's end: the next year.
      {59 + 59.9996 / 60.0, At(0, 0, 0, 0, 2000, 1, 1)},
      {59 + 59.9994 / 60.0, At(23, 59, 59, 999)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageDateOfJulianDate(JulianDate(1999, 12, 31, 23, c.minutes)), c.expected) << c.minutes;
  }
}

TEST(ImageDateOfJulianDate, RoundTripsThroughTheJulianDate) {
  for (int ms = 0; ms < 60000; ms += 1237) {
    const ImageDateTime t = At(4, 5, ms / 1000, ms % 1000, 2024, 2, 29);
    EXPECT_EQ(ImageDateOfJulianDate(ImageJulianDate(t)), t) << ms;
  }
}

TEST(SecondsText, ShowsMillisecondsOnlyWhenThereAreAny) {
  EXPECT_EQ(SecondsText(At(1, 2, 7, 0)), "07");
  EXPECT_EQ(SecondsText(At(1, 2, 7, 250)), "07.250");
  EXPECT_EQ(SecondsText(At(1, 2, 59, 5)), "59.005");
}

TEST(ParseSecondsField, TakesWholeAndDecimalSecondsBelowSixty) {
  struct Case {
    const char* text;
    bool valid;
    int sec, msec;
  };
  const Case cases[] = {
      {"07", true, 7, 0},       {"7", true, 7, 0},          {" 45.5 ", true, 45, 500},
      {"59.999", true, 59, 999}, {"12.3456", true, 12, 346}, {"0", true, 0, 0},
      {"59.9996", false, 0, 0}, {"60", false, 0, 0},        {"-1", false, 0, 0},
      {"", false, 0, 0},        {".", false, 0, 0},         {"1.2.3", false, 0, 0},
      {"1e1", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<SecondsField> parsed = ParseSecondsField(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->sec, c.sec) << c.text;
    EXPECT_EQ(parsed->msec, c.msec) << c.text;
  }
}

}  // namespace
}  // namespace qv
