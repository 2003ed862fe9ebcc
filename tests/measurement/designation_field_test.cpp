#include <gtest/gtest.h>

#include <string>

#include "reports/report_lines.h"

namespace qv {
namespace {

TEST(DesignationFieldTest, FollowsTheRulesOfTheObservationLine) {
  const struct {
    const char* shortName;
    const char* field;
  } cases[] = {
      {"", "............"},
      {"  (--) ", "............"},
      {"1998 XB", "     1998XB"},       // the blank is dropped: a provisional designation
      {"433", "00433"},                // a number
      {"     12345", "12345"},
      {"(433) Eros", "     433Eros"},    // neither: right-aligned in 12
      {"123456", "12345      6"},       // six characters from a digit
      {"1998X1", "1998X      1"},
      {"K98X01B", "     K98X01B"},     // seven characters: right-aligned in 12
      {"XB", "     XB"},
      {"C/1995 O1", "     C1995O1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesignationField(c.shortName), c.field) << "'" << c.shortName << "'";
  }
}

}  // namespace
}  // namespace qv
