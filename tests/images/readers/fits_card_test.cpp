#include "images/readers/fits_card.h"

#include <gtest/gtest.h>

#include "fits_fixtures.h"

namespace qv {
namespace {

struct CardCase {
  std::string card;
  const char* key;
  const char* value;
};

std::string Raw(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(ReadCard, KeywordAndValue) {
  const CardCase cases[] = {
      {Raw("SIMPLE  =                    T / conforms"), "SIMPLE", "T"},
      {Raw("BITPIX  =                   16"), "BITPIX", "16"},
      {Raw("BZERO   =           3.2768E+04 / offset"), "BZERO", "3.2768E+04"},
      {Raw("EXPTIME =                -1.5e1"), "EXPTIME", "-1.5e1"},
      // A double-precision exponent is written with D; the value carries an E.
      {Raw("EXPTIME =              1.2D+02 / seconds"), "EXPTIME", "1.2E+02"},
      {Raw("BZERO   =           3.2768d+04"), "BZERO", "3.2768E+04"},
      {Raw("OBJECT  = 'M 31    '           / name"), "OBJECT", "M 31    "},  // blanks kept
      {Raw("OBJECT  = 'O''Neil'"), "OBJECT", "O"},  // a doubled apostrophe ends the text
      {Raw("COMMENT = / only a comment"), "COMMENT", ""},
      {Raw("HISTORY   written by hand 123"), "HISTORY", ""},  // no "=" in column 9
      {Raw("END"), "END", ""},
      {Raw("LONGKEYWORD= 5"), "LONGKEYW", ""},  // the keyword is cut at 8 characters
      {Raw("FLAG    =  F"), "FLAG", "F"},
      {Raw("X       = abc .5"), "X", "5"},  // scanning stops at the first digit
      {Raw("X       =         "), "X", ""},
      {"SHORT   = 42", "SHORT", "42"},  // a short card counts as padded
      {"", "", ""},
  };
  for (const CardCase& c : cases) {
    std::string key = "?", value = "?";
    ParseCard(c.card, key, value);
    EXPECT_EQ(key, c.key) << c.card;
    EXPECT_EQ(value, c.value) << c.card;
  }
}

TEST(ReadCard, Comments) {
  const struct {
    std::string card;
    const char* comment;
  } cases[] = {
      {Raw("FOCALLEN=               1000.0 / [mm] Focal length"), "[mm] Focal length"},
      {Raw("OBJECT  = 'a/b'  /  name  "), "name"},  // a "/" inside the text is no comment
      {Raw("FLAG    =  T/yes"), "yes"},
      {Raw("EXPTIME =  1.5"), ""},
      {Raw("HISTORY   a / b"), ""},  // no value, so no comment
  };
  for (const auto& c : cases) {
    std::string key, value, comment = "?";
    ParseCard(c.card, key, value, comment);
    EXPECT_EQ(comment, c.comment) << c.card;
  }
}

TEST(ReadCard, TextStopsBeforeColumn79) {
  // An unclosed string runs up to column 78; column 80 is never part of a value.
  std::string card = "NOTE    = '" + std::string(69, 'x');
  ASSERT_EQ(card.size(), 80u);
  std::string key, value;
  ParseCard(card, key, value);
  EXPECT_EQ(value, std::string(67, 'x'));

  card = "NUMBER  = " + std::string(70, '1');
  ParseCard(card, key, value);
  EXPECT_EQ(value, std::string(69, '1'));
}

TEST(ReadCard, ReadsCardAfterCardFromTheSource) {
  const std::string bytes = testing::Card("A", "1") + testing::Card("B", "'two'") + "C";
  MemoryByteSource source(bytes);
  std::string key, value;
  ReadCard(source, key, value);
  EXPECT_EQ(key + value, "A1");
  ReadCard(source, key, value);
  EXPECT_EQ(key + value, "Btwo");
  EXPECT_FALSE(source.AtEnd());
  ReadCard(source, key, value);
  EXPECT_EQ(key, "C");
  EXPECT_TRUE(source.AtEnd());
}

TEST(TitleCase, CapitalsAfterBlanksAndFullStops) {
  EXPECT_EQ(TitleCase("JOHN SMITH"), "John Smith");
  EXPECT_EQ(TitleCase("J.SMITH"), "J.Smith");
  EXPECT_EQ(TitleCase("NGC 7331-A"), "Ngc 7331-a");
  EXPECT_EQ(TitleCase("already Mixed"), "already Mixed");
  EXPECT_EQ(TitleCase(""), "");
}

}  // namespace
}  // namespace qv
