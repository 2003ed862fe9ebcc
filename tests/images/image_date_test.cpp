// The image date and time of a Julian Date: the rounding both the readers and the time-zone
// correction store, and the two ways a minute raised to 60 is kept.
#include "images/image_date.h"

#include <gtest/gtest.h>

#include "ephem/calendar.h"

namespace qv {
namespace {

TEST(ImageDateOfJulianDate, RoundsAndCarriesAsAsked) {
  struct Case {
    double minutes;  // of 1999 December 31, 23 h
    RaisedMinute raised;
    ImageDateTime expected;
  };
  const Case cases[] = {
      // A whole second stays on it, also 0.1 s short of it (the 0.12 s guard).
      {30 + 15 / 60.0, RaisedMinute::kCarried, {1999, 12, 31, 23, 30, 15}},
      {30 + 14.9 / 60.0, RaisedMinute::kCarried, {1999, 12, 31, 23, 30, 15}},
      // 0.6 s short of the next minute is not yet within reach of it.
      {30 + 59.4 / 60.0, RaisedMinute::kCarried, {1999, 12, 31, 23, 30, 59}},
      // 0.3 s short is raised to it.
      {30 + 59.7 / 60.0, RaisedMinute::kCarried, {1999, 12, 31, 23, 31, 0}},
      // At the end of the hour the raised minute carries into the next year, or stays 60.
      {59 + 59.7 / 60.0, RaisedMinute::kCarried, {2000, 1, 1, 0, 0, 0}},
      {59 + 59.7 / 60.0, RaisedMinute::kStoredAsSixty, {1999, 12, 31, 23, 60, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageDateOfJulianDate(JulianDate(1999, 12, 31, 23, c.minutes), c.raised), c.expected) << c.minutes;
  }
}

}  // namespace
}  // namespace qv
