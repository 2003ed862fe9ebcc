#include "catalogues/sexagesimal.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct HmsCase {
  double x;
  int decimals;
  char sign;
  const char* d;
  const char* m;
  const char* s;
};

TEST(HMSStrings, SplitsIntoSignAndPaddedParts) {
  const HmsCase cases[] = {
      {12.5, 2, '+', "12", "30", "00.00"},       // worked example of the routine
      {-0.25, 1, '-', "00", "15", "00.0"},
      {-1e-12, 0, '-', "00", "00", "00"},         // tiny negative keeps its sign
      {0.0, 0, '+', "00", "00", "00"},
      {5.2423, 2, '+', "05", "14", "32.28"},      // seconds rounded
      {5.24229, 0, '+', "05", "14", "32"},        // seconds truncated without decimals
      {0.1, 2, '+', "00", "06", "00.00"},         // 0.1 h is stored a hair below 0.1
      {-89.9999, 2, '-', "89", "59", "59.64"},
      {123.75, 0, '+', "123", "45", "00"},        // wider than two digits stays whole
  };
  for (const HmsCase& c : cases) {
    char sign = '?';
    std::string d, m, s;
    HMSStrings(c.x, c.decimals, sign, d, m, s);
    EXPECT_EQ(std::string(1, sign) + d + " " + m + " " + s,
              std::string(1, c.sign) + c.d + " " + c.m + " " + c.s)
        << c.x << " with " << c.decimals << " decimals";
  }
}

TEST(HMSStrings, SecondsRoundingToSixtyCarryIntoMinutesAndUnits) {
  // 1 h 59 m 59.997 s: rounded to two decimals this is 2 h 00 m 00.00 s, never "59 60.00".
  char sign;
  std::string d, m, s;
  HMSStrings(1.0 + 59.0 / 60 + 59.997 / 3600, 2, sign, d, m, s);
  EXPECT_EQ(d + " " + m + " " + s, "02 00 00.00");
  HMSStrings(-(10.0 + 12.0 / 60 + 59.96 / 3600), 1, sign, d, m, s);
  EXPECT_EQ(std::string(1, sign) + d + " " + m + " " + s, "-10 13 00.0");
}

TEST(ZeroPad, PadsToWidthAndChangesItsArgument) {
  std::string seven = "7";
  EXPECT_EQ(ZeroPad(seven, 4), "0007");
  EXPECT_EQ(seven, "0007");
  std::string longer = "12345";
  EXPECT_EQ(ZeroPad(longer, 4), "12345");
  std::string empty;
  EXPECT_EQ(ZeroPad(empty, 2), "00");
  std::string exact = "12";
  EXPECT_EQ(ZeroPad(exact, 2), "12");
}

}  // namespace
}  // namespace qv
