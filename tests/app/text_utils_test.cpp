/*
 * Checks the text helpers behind the screen. These are padding and trimming, the date stamp, names
 * of temporary files, the two-line status panel, the progress bar and the blinking clock. Several
 * tests read state that lives for the whole process: the clock, which a test fixes and then
 * restores, and the temporary-file counter.
 */
#include <gtest/gtest.h>

#include "app/status_texts.h"
#include "app/temp_files.h"
#include "app/text_utils.h"
#include "platform/host/clock.h"

namespace qv {
namespace {

TEST(AddBlanks, PadsBehindOrInFront) {
  // A positive n pads at the end up to n characters, and a negative n pads at the front up to -n.
  // A string already that long is never cut.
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
  EXPECT_EQ(Trim(std::string(" \0 ab c\0 ", 9)), "ab c");
  EXPECT_EQ(Trim(std::string(" \0\0  ", 5)), "");
  // Only ASCII letters are raised, and the byte above 127 passes through unchanged.
  EXPECT_EQ(UpCaseStr("ceres 1\x84x"), "CERES 1\x84X");
}

TEST(GetDateTimeStr, TwoDigitFieldsAfterTheYear) {
  Clock::Fix({2026, 3, 7, 0, 4, 5, 9, 0});
  EXPECT_EQ(GetDateTimeStr(), "2026 03 07, 04:05:09");
  // Put the system clock back so that later tests do not see the fixed time.
  Clock::UseSystemClock();
}

TEST(TempFiles, NamesWrapAfterNinetyNine) {
  const int start = GetTempCount();
  EXPECT_EQ(CreateTempFileName(3), "~QVTMP03.TMP");
  EXPECT_EQ(GetTempCount(), start);  // naming a file leaves the counter alone
  std::string name;
  // Each call without an argument advances the shared counter, so the loop ends on 99 whatever
  // count earlier calls left behind.
  for (int i = start; i < 99; ++i) name = CreateTempFileName();
  EXPECT_EQ(name, "~QVTMP99.TMP");
  EXPECT_EQ(CreateTempFileName(), "~QVTMP01.TMP");
  EXPECT_EQ(GetTempCount(), 1);
  EXPECT_TRUE(IsTempFileName("~QVTMP42.TMP"));
  EXPECT_FALSE(IsTempFileName("README.TXT"));
}

TEST(StatusText, NothingLoaded) {
  StatusFacts facts;
  facts.catalogName = "GSC 1.1";
  EXPECT_EQ(StatusText(facts),
            "Image:    None          Color Table: Standard      Display Binning: None\r"
            "Elements: None          Catalogue:   GSC 1.1       Stars selected:     0");
}

TEST(StatusText, ImageNegativeAndBinning) {
  StatusFacts facts;
  facts.imageFile = "M42.FIT";
  facts.negative = true;
  facts.binning = 2;
  facts.starsSelected = 12;
  const std::string text = StatusText(facts);
  // The negative flag adds one marker byte after the colour table name while the column keeps its
  // width, and binning 2 shows as " 2x2".
  EXPECT_NE(text.find("Image:    M42.FIT       Color Table: Standard\xFC     Display Binning:  2x2"),
            std::string::npos);
  EXPECT_NE(text.find("Stars selected:    12"), std::string::npos);
  // "a longer text" has 13 characters, so "short" gets 8 blanks.
  EXPECT_EQ(PadToReplace("short", "a longer text"), "short        ");
}

TEST(ProgressText, BarOfTwentyFiveCharacters) {
  const std::string full(25, '\xDB');
  const std::string shade(25, '\xB0');
  EXPECT_EQ(ProgressText(0.4f, "Reading"),
            "\x03Reading\r" + full.substr(0, 10) + shade.substr(0, 15) +
                "\r0                      100");
  EXPECT_NE(ProgressText(0.0f, "x").find("\r" + shade + "\r"), std::string::npos);
  EXPECT_NE(ProgressText(1.0f, "x").find("\r" + full + "\r"), std::string::npos);
}

TEST(ClockText, ColonBlinksWithTheSeconds) {
  // The colon shows on even seconds only. The hour is padded with a space and the minutes with a
  // zero.
  EXPECT_EQ(ClockText(9, 5, 7), " 9 05");
  EXPECT_EQ(ClockText(9, 5, 8), " 9:05");
  EXPECT_EQ(ClockText(23, 59, 58), "23:59");
}

}  // namespace
}  // namespace qv
