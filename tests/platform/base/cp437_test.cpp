/*
 * Checks the conversion between CP437 and UTF-8: every one of the 256 single bytes round-trips,
 * the listed bytes map to the expected glyphs, and characters without a CP437 glyph become a
 * fallback byte. Also checks LimitLength.
 */
#include "platform/base/cp437.h"

#include <gtest/gtest.h>

#include "platform/base/counted_string.h"

namespace qv {
namespace {

TEST(Cp437, EveryByteSurvivesTheRoundTripThroughUtf8) {
  for (int c = 0; c < 256; ++c) {
    const std::string byte(1, static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << c;
  }
}

TEST(Cp437, GlyphsThatThePartsName) {
  EXPECT_EQ(Cp437ToUtf8("\xF8"), "°");
  EXPECT_EQ(Cp437ToUtf8("\xE6"), "µ");
  EXPECT_EQ(Cp437ToUtf8("\xFD"), "²");
  EXPECT_EQ(Cp437ToUtf8("\xC4"), "─");
  EXPECT_EQ(Cp437ToUtf8("\xE0\xEB\xF1"), "αδ±");
  EXPECT_EQ(Cp437ToUtf8("\x01\x7F"), "☺⌂");
  EXPECT_EQ(Utf8ToCp437("12°"), "12\xF8");
}

TEST(Cp437, CharactersWithoutAGlyphBecomeTheFallback) {
  EXPECT_EQ(Utf8ToCp437("€"), "?");
  EXPECT_EQ(Utf8ToCp437("€", '#'), "#");
  // A lone byte that is not UTF-8 is kept as the CP437 byte it is.
  EXPECT_EQ(Utf8ToCp437("\xF8"), "\xF8");
}

TEST(LimitLength, CutsToTheMaximum) {
  EXPECT_EQ(LimitLength("abcdef", 3), "abc");
  EXPECT_EQ(LimitLength("ab", 3), "ab");
  // Without a maximum, LimitLength cuts to 255 characters.
  EXPECT_EQ(LimitLength(std::string(300, 'x')).size(), 255u);
}

}  // namespace
}  // namespace qv
