// DateString: the date format of the observation reports.
#include "ephem/date_string.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DateString, YearMonthAndDayWithFraction) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* expected;
  };
  const Case cases[] = {
      // 2 h 57 min 36 s is 0.1233333 day; the day is padded to 8 characters.
      {1998, 3, 5, 2, 57, 36, "1998 03 05.12333"},
      // A day of 10 or more already has 8 characters.
      {1998, 3, 15, 0, 0, 0, "1998 03 15.00000"},
      {2001, 12, 31, 12, 0, 0, "2001 12 31.50000"},
      // The last second of a day stays on that day (0.9999884 day).
      {2004, 2, 29, 23, 59, 59, "2004 02 29.99999"},
      // The year is a plain integer, not padded.
      {999, 1, 1, 6, 0, 0, "999 01 01.25000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateString(c.year, c.month, c.day, c.hour, c.minute, c.second), c.expected)
        << c.expected;
  }
}

TEST(DateString, RoundsSecondsWithTheirFractionToTheDecimalsAsked) {
  struct Case {
    int year, month, day, hour, minute;
    double second;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      // 03:45:42.858 is 0.15674604 day; the milliseconds count.
      {2011, 4, 13, 3, 45, 42.858, 5, "2011 04 13.15675"},
      {2011, 4, 13, 3, 45, 42.858, 6, "2011 04 13.156746"},
      {2011, 4, 13, 3, 45, 42.0, 6, "2011 04 13.156736"},
      // 0.4 s before midnight rounds to the next day, month and year at five decimals ...
      {2004, 2, 29, 23, 59, 59.6, 5, "2004 03 01.00000"},
      {1999, 12, 31, 23, 59, 59.9996, 6, "2000 01 01.000000"},
      // ... but not at six.
      {2004, 2, 29, 23, 59, 59.6, 6, "2004 02 29.999995"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateString(c.year, c.month, c.day, c.hour, c.minute, c.second, c.decimals), c.expected)
        << c.expected;
  }
}

}  // namespace
}  // namespace qv
