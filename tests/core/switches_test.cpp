/*
 * Tests of reading the program's slash switches, in any letter case, and of the welcome text that
 * names the options they set. /nosvga counts only as the first argument, while the other two count
 * anywhere, but only as the exact switch with its slash.
 */
#include "core/switches.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ParseSwitches, NoSvgaOnlyAsTheFirstArgument) {
  EXPECT_TRUE(ParseSwitches({"/nosvga"}).noSVGA);
  EXPECT_TRUE(ParseSwitches({"/NoSvga", "/ed"}).noSVGA);
  EXPECT_FALSE(ParseSwitches({"/ED", "/NOSVGA"}).noSVGA);
  EXPECT_FALSE(ParseSwitches({}).noSVGA);
}

TEST(ParseSwitches, ExtraDigitAndMultipleBackgroundAnywhere) {
  const Switches both = ParseSwitches({"x", "/mB", "/Ed"});
  EXPECT_TRUE(both.extraDigit);
  EXPECT_TRUE(both.multiBack);
  // A longer switch or one without its slash sets nothing.
  EXPECT_FALSE(ParseSwitches({"/EDX", "ED"}).extraDigit);
}

TEST(WelcomeMessage, NamesTheOptionsSet) {
  // Fields are noSVGA, extraDigit, multiBack in that order; noSVGA never appears in the message,
  // and with both options set one combined sentence is written.
  const struct { Switches switches; const char* expected; } cases[] = {
      {{false, false, false}, "Welcome to Quelvara !\r"},
      {{false, true, false}, "Welcome to Quelvara !\r(Extra Digit Option set.)"},
      {{false, false, true}, "Welcome to Quelvara !\r(Multiple Background Option set.)"},
      {{true, true, true},
       "Welcome to Quelvara !\r(Extra Digit and multiple Background Options set.)"},
  };
  for (const auto& c : cases) EXPECT_EQ(WelcomeMessage(c.switches), c.expected);
}

}  // namespace
}  // namespace qv
