/*
 * Checks the text builders behind the status window, the progress box and the clock, with no
 * screen involved.
 */
#include <gtest/gtest.h>

#include "app/status_texts.h"

namespace qv {
namespace {

// The two lines are joined by a carriage return, and a default StatusFacts reads as nothing
// loaded.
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
  EXPECT_NE(text.find("Image:    M42.FIT       Color Table: Standard\xFC     Display Binning:  2x2"),
            std::string::npos);
  // The star count is right-aligned in six columns after the colon.
  EXPECT_NE(text.find("Stars selected:    12"), std::string::npos);
  // PadToReplace appends blanks up to the length of the text being replaced: 5 letters plus 8
  // blanks make 13.
  EXPECT_EQ(PadToReplace("short", "a longer text"), "short        ");
}

// 0.4 of 25 cells is 10 full and 15 shaded; 0.0 and 1.0 give a bar all of one kind.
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
  EXPECT_EQ(ClockText(9, 5, 7), " 9 05");
  EXPECT_EQ(ClockText(9, 5, 8), " 9:05");
  EXPECT_EQ(ClockText(23, 59, 58), "23:59");
}

}  // namespace
}  // namespace qv
