/*
 * Tests of small text helpers, of the date and time string read from a fixed clock, and of
 * temporary file names built from a counter that wraps.
 */
#include <gtest/gtest.h>

#include "core/temp_files.h"
#include "core/text_utils.h"
#include "platform/host/clock.h"

namespace qv {
namespace {

TEST(AddBlanks, PadsBehindOrInFront) {
  const struct { int n; const char* expected; } cases[] = {
      {5, "abc  "}, {-5, "  abc"}, {2, "abc"}, {-2, "abc"}, {0, "abc"},
  };
  for (const auto& c : cases) {
    std::string s = "abc";
    AddBlanks(s, c.n);
    EXPECT_EQ(s, c.expected) << c.n;
  }
}

TEST(Trim, RemovesBlanksAndNuls) {
  // Blanks and NULs go from both ends only; the blank inside "ab c" stays.
  EXPECT_EQ(Trim(std::string(" \0 ab c\0 ", 9)), "ab c");
  EXPECT_EQ(Trim(std::string(" \0\0  ", 5)), "");
  // A byte above 127 is left as it is, while letters after it are still raised.
  EXPECT_EQ(UpCaseStr("ceres 1\x84x"), "CERES 1\x84X");
}

TEST(GetDateTimeStr, TwoDigitFieldsAfterTheYear) {
  Clock::Fix({2026, 3, 7, 0, 4, 5, 9, 0});
  EXPECT_EQ(GetDateTimeStr(), "2026 03 07, 04:05:09");
  // The system clock is restored so later tests do not see the fixed time.
  Clock::UseSystemClock();
}

TEST(TempFiles, NamesWrapAfterNinetyNine) {
  const int start = GetTempCount();
  // Asking for a given number formats it in two digits without advancing the counter.
  EXPECT_EQ(CreateTempFileName(3), "~QVTMP03.TMP");
  EXPECT_EQ(GetTempCount(), start);  // naming a file leaves the counter alone
  std::string name;
  for (int i = start; i < 99; ++i) name = CreateTempFileName();
  EXPECT_EQ(name, "~QVTMP99.TMP");
  // After 99 the counter wraps to 1, not 0, so no name ends in 00.
  EXPECT_EQ(CreateTempFileName(), "~QVTMP01.TMP");
  EXPECT_EQ(GetTempCount(), 1);
  EXPECT_TRUE(IsTempFileName("~QVTMP42.TMP"));
  EXPECT_FALSE(IsTempFileName("README.TXT"));
}

}  // namespace
}  // namespace qv
