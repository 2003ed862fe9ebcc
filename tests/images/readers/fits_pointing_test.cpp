// Right ascension and declination in the forms FITS writers use, old and current.
#include "images/readers/fits_pointing.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double kUnknown = kUnknownPosition;

TEST(Pointing, RightAscension) {
  const struct {
    const char* text;
    double hours;
  } cases[] = {
      {"12 30 45.00", 12.5125},            // the old fixed columns
      {"12:30:45.00", 12.5125},
      {"12 30 45.1234", 12.5125 + 0.12 / 3600},  // the old columns end the seconds at 11
      {"2 44 12.97", 2 + 44 / 60.0 + 12.97 / 3600},  // one digit for the hour
      {" 2:44:12.97 ", 2 + 44 / 60.0 + 12.97 / 3600},
      {"12h30m45s", 12.5125},
      {"12 30.75", 12.5125},
      {"187.6875", 12.5125},               // a single number is in degrees
      {"0.0", 0.0},
      {"360.0", kUnknown},                 // 24 hours
      {"12h60m", kUnknown},
      {"xx 30 45.00", kUnknown},
      {"", kUnknown},
      {"12 30 45 10", kUnknown},
  };
  for (const auto& c : cases) EXPECT_NEAR(RightAscensionHours(c.text), c.hours, 1e-9) << c.text;
}

TEST(Pointing, Declination) {
  const struct {
    const char* text;
    double degrees;
  } cases[] = {
      {"-05 30 00.0", -5.5},  // the old fixed columns
      {"+05 30 00.0", 5.5},
      {"-00 30 00.0", -0.5},
      {"05 30 00.0", 5.5},    // no sign
      {"5:30:00", 5.5},
      {"-5d30m00s", -5.5},
      {"+49 13 39.8", 49 + 13 / 60.0 + 39.8 / 3600},
      {"-12.25", -12.25},     // degrees
      {"91.0", kUnknown},
      {"-05 30 xx", kUnknown},
      {"--5", kUnknown},
  };
  for (const auto& c : cases) EXPECT_NEAR(DeclinationDegrees(c.text), c.degrees, 1e-9) << c.text;
}

}  // namespace
}  // namespace qv
