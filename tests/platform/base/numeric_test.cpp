/*
 * Checks the numeric helpers: rounding, truncation, and integer division and remainder;
 * right-aligned formatting of reals and integers; parsing that reports where it failed; and
 * TokenReader, which reads numbers and words one after another from a single line.
 */
#include "platform/base/numeric.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Ties go to the even neighbour for negative values too, so -2.5 gives -2. 1e9 + 0.5 is exactly
// representable, so it is a true tie and gives 1e9.
TEST(Round, HalvesGoToTheEvenNeighbour) {
  const struct { double x; std::int64_t expected; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
      {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e9 + 0.5, 1000000000},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

TEST(TruncFrac, CutTowardZero) {
  EXPECT_EQ(Trunc(2.7), 2);
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  // Division truncates toward zero and the remainder takes the dividend's sign: -7 = -3 × 2 +
  // (-1).
  EXPECT_EQ(Div(-7, 2), -3);
  EXPECT_EQ(Mod(-7, 2), -1);
  EXPECT_EQ(Div(7, -2), -3);
}

// Width is a minimum and never cuts the number. A width of 0 gives no padding at all.
TEST(FormatReal, RoundsAndRightAligns) {
  const struct { double x; int width, decimals; const char* expected; } cases[] = {
      {3.14159, 8, 3, "   3.142"},
      {-0.5, 6, 1, "  -0.5"},
      {12345.678, 4, 2, "12345.68"},  // wider than its field: takes what it needs
      {2.0, 0, 0, "2"},
      {0.05, 5, 1, "  0.1"},  // 0.05 is stored a little above the half
      {-1.25, 6, 0, "    -1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.expected) << c.x;
}

// In ZeroPadInt the minus sign counts toward the width: -5 at width 3 gives "-05".
TEST(FormatInt, RightAlignsAndPads) {
  EXPECT_EQ(FormatInt(42, 5), "   42");
  EXPECT_EQ(FormatInt(-42, 2), "-42");
  EXPECT_EQ(FormatInt(7), "7");
  EXPECT_EQ(ZeroPadInt(7, 2), "07");
  EXPECT_EQ(ZeroPadInt(123, 2), "123");
  EXPECT_EQ(ZeroPadInt(-5, 3), "-05");
}

// errorPos is 0 on success; otherwise it is the 1-based position of the first rejected character,
// and the value is then 0. Input that ends too early is rejected one past its end: 1 for "", 2 for
// "-", 3 for "1e". Leading blanks are accepted, but a trailing blank is rejected.
TEST(ParseReal, ReportsTheFirstRejectedCharacter) {
  const struct { const char* text; int errorPos; double value; } cases[] = {
      {"12", 0, 12.0},
      {"-1.5", 0, -1.5},
      {"  +3.25", 0, 3.25},
      {".5", 0, 0.5},
      {"5.", 0, 5.0},
      {"1e3", 0, 1000.0},
      {"2.5E-2", 0, 0.025},
      {"12a", 3, 0.0},
      {"1.2.3", 4, 0.0},
      {"", 1, 0.0},
      {"-", 2, 0.0},
      {"1e", 3, 0.0},
      {"12 ", 3, 0.0},
      {"abc", 1, 0.0},
  };
  for (const auto& c : cases) {
    const Conversion<double> result = ParseReal(c.text);
    EXPECT_EQ(result.errorPos, c.errorPos) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(result.value, c.value) << '"' << c.text << '"';
  }
}

TEST(ParseInt, ReportsTheFirstRejectedCharacter) {
  const struct { const char* text; int errorPos; std::int64_t value; } cases[] = {
      {"123", 0, 123},     {"-45", 0, -45},  {"$1F", 0, 31},       {"12a", 3, 0},
      {"1.5", 2, 0},       {"", 1, 0},       {"2147483647", 0, 2147483647},
      {"-2147483648", 0, -2147483648LL}, {"2147483648", 10, 0},
  };
  for (const auto& c : cases) {
    const Conversion<std::int64_t> result = ParseInt(c.text);
    EXPECT_EQ(result.errorPos, c.errorPos) << '"' << c.text << '"';
    EXPECT_EQ(result.value, c.value) << '"' << c.text << '"';
  }
}

// Blanks and tabs separate tokens. A failed read leaves the position unchanged, so the same token
// can be read as a word afterwards. Rest drops the leading blanks and the CR LF and consumes the
// rest of the line.
TEST(TokenReader, ReadsBlankSeparatedNumbersAndWords) {
  TokenReader reader("  12.5\t-3  Ceres  rest of the line\r\n");
  double real = 0;
  std::int64_t integer = 0;
  std::string word;
  ASSERT_TRUE(reader.ReadReal(real));
  EXPECT_DOUBLE_EQ(real, 12.5);
  ASSERT_TRUE(reader.ReadInt(integer));
  EXPECT_EQ(integer, -3);
  EXPECT_FALSE(reader.ReadInt(integer));  // "Ceres" is no number, and stays to be read
  ASSERT_TRUE(reader.ReadWord(word));
  EXPECT_EQ(word, "Ceres");
  EXPECT_EQ(reader.Rest(), "rest of the line");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadReal(real));
}

TEST(TokenReader, RemainderKeepsTheBlanksAfterTheLastToken) {
  TokenReader reader("7  2.5   two  blanks \r\n");
  double real = 0;
  ASSERT_TRUE(reader.ReadReal(real));
  ASSERT_TRUE(reader.ReadReal(real));
  // Unlike Rest, Remainder keeps the blanks before and after the text, though not the CR LF, and
  // also reads to the end.
  EXPECT_EQ(reader.Remainder(), "   two  blanks ");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(TokenReader("1").Remainder(), "1");
}

}  // namespace
}  // namespace qv
