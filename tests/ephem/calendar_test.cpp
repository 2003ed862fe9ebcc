// JulianDate and Date: worked examples (Meeus, Astronomical Algorithms, ch. 7), ERFA on the
// Gregorian side, a closed formula on the Julian side, and round trips.
#include "ephem/calendar.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// Julian Date of 0h of a Julian-calendar date: the integer day count of Fliegel and Van
// Flandern's kind, in a form valid for years from -4799 on (all terms non-negative).
double JulianCalendarJD(int year, int month, int day) {
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  const long dayNumber = day + (153 * m + 2) / 5 + 365L * y + y / 4 - 32083;
  return static_cast<double>(dayNumber) - 0.5;
}

int DaysInMonth(int year, int month, bool gregorian) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[month - 1];
  const bool leap = gregorian ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                              : ((year % 4) + 4) % 4 == 0;
  return leap ? 29 : 28;
}

struct CalendarCase {
  double year, month, day, hour, minute;
  double jd;
};

// Meeus, Astronomical Algorithms, Example 7.a, 7.b and the table after it, with the day
// fractions written as hours and minutes.
const CalendarCase kMeeusDates[] = {
    {2000, 1, 1, 12, 0, 2451545.0},      {1999, 1, 1, 0, 0, 2451179.5},
    {1987, 1, 27, 0, 0, 2446822.5},      {1987, 6, 19, 12, 0, 2446966.0},
    {1988, 1, 27, 0, 0, 2447187.5},      {1988, 6, 19, 12, 0, 2447332.0},
    {1900, 1, 1, 0, 0, 2415020.5},       {1600, 1, 1, 0, 0, 2305447.5},
    {1600, 12, 31, 0, 0, 2305812.5},     {1957, 10, 4, 19, 26.4, 2436116.31},
    {837, 4, 10, 7, 12, 2026871.8},      {333, 1, 27, 12, 0, 1842713.0},
    {-123, 12, 31, 0, 0, 1676496.5},     {-122, 1, 1, 0, 0, 1676497.5},
    {-1000, 7, 12, 12, 0, 1356001.0},    {-1000, 2, 29, 0, 0, 1355866.5},
    {-1001, 8, 17, 21, 36, 1355671.4},   {-4712, 1, 1, 12, 0, 0.0},
    {1582, 10, 15, 0, 0, 2299160.5},     {1582, 10, 3, 0, 0, 2299158.5},
    {1582, 10, 4, 0, 0, 2299159.5},      {0, 1, 1, 0, 0, 1721057.5},
    {0, 3, 1, 0, 0, 1721117.5},          {1, 1, 1, 0, 0, 1721423.5},
};

TEST(JulianDate, MeeusWorkedExamples) {
  for (const CalendarCase& c : kMeeusDates) {
    EXPECT_NEAR(JulianDate(c.year, c.month, c.day, c.hour, c.minute), c.jd, 1e-8)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(JulianDate, CutsYearMonthDayHourButKeepsTheMinuteFraction) {
  EXPECT_NEAR(JulianDate(2000.9, 1.7, 1.9, 12.8, 30.5), 2451545.0 + 30.5 / 1440.0, 1e-9);
}

// Fault: a time of day on 1582 October 4 made the date count as Gregorian, ten days off.
TEST(JulianDate, LateOnOctober4Of1582StaysJulian) {
  EXPECT_NEAR(JulianDate(1582, 10, 4, 18, 0), 2299160.25, 1e-9);
  EXPECT_NEAR(JulianDate(1582, 10, 4, 23, 59.9), 2299159.5 + 1439.9 / 1440.0, 1e-9);
}

TEST(JulianDate, GregorianDatesAgreeWithErfa) {
  int compared = 0;
  for (int year = 1582; year <= 4000; year += year < 1700 ? 1 : 7) {
    for (int month = 1; month <= 12; ++month) {
      const int last = DaysInMonth(year, month, true);
      for (int day : {1, 2, 15, 28, last}) {
        if (year == 1582 && (month < 10 || (month == 10 && day < 15))) continue;
        double djm0 = 0.0;
        double djm = 0.0;
        ASSERT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
        const double minutes = (day * 97 + month * 31) % 1440 + 0.25;  // a spread of times
        const double expected = djm0 + djm + minutes / 1440.0;
        EXPECT_NEAR(JulianDate(year, month, day, std::floor(minutes / 60),
                               std::fmod(minutes, 60.0)),
                    expected, 1e-8)
            << year << "-" << month << "-" << day;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 10000);
}

TEST(JulianDate, JulianCalendarDatesAgreeWithClosedFormula) {
  // Before 1582 October 5 and back to year -4799, including January and February of
  // negative years, which take the branch for negative counting years.
  for (int year = -4799; year <= 1582; year += 3) {
    for (int month = 1; month <= 12; ++month) {
      if (year == 1582 && month > 9) break;
      for (int day : {1, 17, DaysInMonth(year, month, false)}) {
        const double minutes = (day * 53 + month * 101) % 1440 + 0.5;
        const double expected = JulianCalendarJD(year, month, day) + minutes / 1440.0;
        EXPECT_NEAR(JulianDate(year, month, day, std::floor(minutes / 60),
                               std::fmod(minutes, 60.0)),
                    expected, 1e-8)
            << year << "-" << month << "-" << day;
      }
    }
  }
}

struct DateCase {
  double jd;
  float year, month, day, hour, minute;
};

TEST(Date, MeeusWorkedExamples) {
  // Example 7.c and the dates of Example 7.a, 7.b read backwards.
  const DateCase cases[] = {{2436116.31, 1957, 10, 4, 19, 26.4f},
                            {1842713.0, 333, 1, 27, 12, 0},
                            {1507900.13, -584, 5, 28, 15, 7.2f},
                            {2451545.0, 2000, 1, 1, 12, 0},
                            {2299160.5, 1582, 10, 15, 0, 0},
                            {2299159.5, 1582, 10, 4, 0, 0},
                            {0.0, -4712, 1, 1, 12, 0},
                            {1721057.5, 0, 1, 1, 0, 0}};
  for (const DateCase& c : cases) {
    float year = 0, month = 0, day = 0, hour = 0, minute = 0;
    Date(c.jd, year, month, day, hour, minute);
    EXPECT_EQ(year, c.year) << c.jd;
    EXPECT_EQ(month, c.month) << c.jd;
    EXPECT_EQ(day, c.day) << c.jd;
    EXPECT_EQ(hour, c.hour) << c.jd;
    // The guard of 1e-7 day adds 0.000144 minute; the book's day fractions have 2 decimals.
    EXPECT_NEAR(minute, c.minute, 1e-3) << c.jd;
  }
}

TEST(Date, AgreesWithErfaOnTheGregorianSide) {
  int compared = 0;
  for (double jd = 2299160.5; jd < 3000000.0; jd += 317.37) {
    int ey = 0, em = 0, ed = 0;
    double fd = 0.0;
    ASSERT_EQ(eraJd2cal(jd, 0.0, &ey, &em, &ed, &fd), 0);
    if (fd > 0.999) continue;  // the guard would carry these into the next day
    float year = 0, month = 0, day = 0, hour = 0, minute = 0;
    Date(jd, year, month, day, hour, minute);
    EXPECT_EQ(year, ey) << jd;
    EXPECT_EQ(month, em) << jd;
    EXPECT_EQ(day, ed) << jd;
    EXPECT_NEAR(hour * 60.0 + minute, fd * 1440.0, 3e-4) << jd;
    ++compared;
  }
  EXPECT_GT(compared, 2000);
}

TEST(Date, WholeMinutesComeBackWholeOnEveryDay) {
  // With the day held in single precision late days of a month lost the guard and gave
  // 59.999 of the minute before.
  for (int day = 1; day <= 31; ++day) {
    for (int minuteOfDay = 0; minuteOfDay < 1440; minuteOfDay += 37) {
      const double jd = JulianDate(2003, 7, day, minuteOfDay / 60, minuteOfDay % 60);
      float year = 0, month = 0, d = 0, hour = 0, minute = 0;
      Date(jd, year, month, d, hour, minute);
      EXPECT_EQ(d, day);
      EXPECT_EQ(hour, minuteOfDay / 60) << day << " " << minuteOfDay;
      EXPECT_EQ(std::trunc(minute), minuteOfDay % 60) << day << " " << minuteOfDay;
      EXPECT_GE(minute - std::trunc(minute), 0.0f);
    }
  }
}

TEST(Date, RoundTripsJulianDateInBothCalendarsAndBeforeJD0) {
  for (int year = -6000; year <= 3000; year += 13) {
    for (int month = 1; month <= 12; month += 1) {
      const int day = 1 + (year + 6000 + month * 7) % 28;
      const int hour = (month * 5) % 24;
      const int minuteOfHour = (year + 6000) % 60;
      if (year == 1582 && month == 10) continue;  // days 5..14 do not exist
      const double jd = JulianDate(year, month, day, hour, minuteOfHour);
      float y = 0, m = 0, d = 0, h = 0, minute = 0;
      Date(jd, y, m, d, h, minute);
      EXPECT_EQ(y, year) << jd;
      EXPECT_EQ(m, month) << jd;
      EXPECT_EQ(d, day) << jd;
      EXPECT_EQ(h, hour) << jd;
      EXPECT_NEAR(minute, minuteOfHour, 2e-3) << jd;
    }
  }
}

TEST(Date, CalendarChangeFollowsOctober4WithOctober15) {
  float y = 0, m = 0, d = 0, h = 0, minute = 0;
  Date(2299160.4, y, m, d, h, minute);  // late on October 4
  EXPECT_EQ(d, 4);
  Date(2299160.6, y, m, d, h, minute);  // early on October 15
  EXPECT_EQ(d, 15);
  EXPECT_EQ(m, 10);
  EXPECT_EQ(y, 1582);
}

}  // namespace
}  // namespace qv
