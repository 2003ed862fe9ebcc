#include "images/readers/header_dates.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct DateCase {
  const char* text;
  bool found;
  Word year, mid, last;
};

TEST(ExtractDate, FindsDatesOfBothSeparators) {
  const DateCase cases[] = {
      // Month first in ST-4 comments: the caller passes (year, day, month).
      {"12/31/99", true, 1999, 31, 12},
      {"TARGET 03/21/98 02:15:40", true, 1998, 21, 3},
      {"21/03/1998", true, 1998, 3, 21},  // four-digit year after "/"
      {"2001-02-03", true, 2001, 2, 3},
      {"2001-02-03T04:05:06", true, 2001, 2, 3},  // the time part is ignored
      {"1998-03-21", true, 1998, 3, 21},
      {"31.12.99", false, 0, 0, 0},  // no "/" and no "-"
      {"98-03-21", false, 0, 0, 0},  // the year would start before the text
      {"1/12/99", false, 0, 0, 0},
      {"12/31/9", false, 0, 0, 0},  // year field beyond the end
      {"ab/cd/ef", false, 0, 0, 0},
      {"12/-1/99", false, 0, 0, 0},  // a negative field is no date
  };
  for (const DateCase& c : cases) {
    Word year = 7, mid = 7, last = 7;
    EXPECT_EQ(ExtractDate(c.text, year, mid, last), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(year, c.year) << c.text;
      EXPECT_EQ(mid, c.mid) << c.text;
      EXPECT_EQ(last, c.last) << c.text;
    } else {
      EXPECT_EQ(year, 7) << "outputs untouched on failure: " << c.text;
    }
  }
}

TEST(ExtractTime, ReadsTwoDigitFieldsAroundTheFirstColon) {
  Word h = 0, m = 0, s = 0;
  ASSERT_TRUE(ExtractTime("21:30:15", h, m, s));
  EXPECT_EQ(h, 21);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(s, 15);
  ASSERT_TRUE(ExtractTime("at  2:05:09.5 UT", h, m, s));
  EXPECT_EQ(h, 2);
  EXPECT_EQ(m, 5);
  EXPECT_EQ(s, 9);
  EXPECT_FALSE(ExtractTime("23:59", h, m, s));  // no seconds field
  EXPECT_FALSE(ExtractTime("2130", h, m, s));
  EXPECT_FALSE(ExtractTime(":30:15", h, m, s));
  EXPECT_FALSE(ExtractTime("xx:30:15", h, m, s));
}

TEST(MidExposure, CarriesMinutesAcrossBoundaries) {
  struct Case {
    int year, month, day, hour;
    double minutes;
    ImageDateTime expected;
  };
  const Case cases[] = {
      // 02:15:40 end of a 60 s exposure: the middle is 02:15:10.
      {1998, 3, 21, 2, 15 + (40 - 30) / 60.0, {1998, 3, 21, 2, 15, 10}},
      // 23:59:30 plus half of 60 s is midnight of the next day.
      {1999, 12, 31, 23, 59 + 60 / 60.0, {2000, 1, 1, 0, 0, 0}},
      // 23:59:58 plus 5 s, across the year.
      {1999, 12, 31, 23, 59 + 63 / 60.0, {2000, 1, 1, 0, 0, 3}},
      // 28 February of a leap year carries into the 29th; of another year into March.
      {2000, 2, 28, 23, 60.5, {2000, 2, 29, 0, 0, 30}},
      {2001, 2, 28, 23, 60.5, {2001, 3, 1, 0, 0, 30}},
      // A time on a whole second stays on it.
      {2005, 6, 7, 8, 9 + 10 / 60.0, {2005, 6, 7, 8, 9, 10}},
      // Minutes of 59.995 are 59 min 59.7 s, kept to the millisecond (they were raised to a
      // 60th minute, 0.3 s late).
      {2005, 6, 7, 8, 59.995, {2005, 6, 7, 8, 59, 59, 700}},
      // Half of an odd exposure: 02:15:10 less 30.5 s.
      {1998, 3, 21, 2, 15 + (10 - 30.5) / 60.0, {1998, 3, 21, 2, 14, 39, 500}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MidExposure(c.year, c.month, c.day, c.hour, c.minutes), c.expected)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minutes;
  }
}

TEST(GetObserver, InitialsAndSurname) {
  const std::pair<const char*, const char*> cases[] = {
      {"John Henry Smith", "J. H. Smith"},
      {"J. Smith", "J. Smith"},
      {"Smith", "Smith"},
      {"Jo Smith", "J. Smith"},
      {"J Smith", "Smith"},          // the last blank at position 2: no initials
      {"A B Smith", "Smith"},        // one-letter words are not followed by a letter or "."
      {"John Smith  ", "J. Smith"},  // blanks at the end are no word
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(GetObserver(name), expected) << name;
}

}  // namespace
}  // namespace qv
