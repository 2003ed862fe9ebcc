/*
 * Splits an 80-column FITS card into keyword, value and comment, reads cards from a byte source,
 * and offers helpers that convert values, recase names and split comments into words. ParseCard
 * pads the card first so fixed columns can be indexed. The first character of the value picks a
 * logical, a quoted text or a number. The comment search starts after the value, so a slash inside
 * closed quotes is not taken as a comment.
 */
#include "images/readers/fits_card.h"

#include <algorithm>
#include <cctype>

#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr std::size_t kKeyLength = 8;
constexpr std::size_t kValueIndicator = 8;  // column 9, 0-based
constexpr std::size_t kValueStart = 9;      // column 10
constexpr std::size_t kValueEnd = 79;       // columns up to 79 are examined

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsValue(char c) {
  return c == '\'' || c == '+' || c == '-' || c == '/' || IsDigit(c) || c == 'F' || c == 'T';
}

// FITS writes the exponent of a double-precision number with a D (1.2D+02).
bool InNumber(char c) {
  return c == '+' || c == '-' || c == '.' || IsDigit(c) || c == 'E' || c == 'e' || c == 'D' ||
         c == 'd';
}

}  // namespace

void ParseCard(std::string_view card, std::string& key, std::string& value,
               std::string& comment) {
  // Cutting to 80 characters and padding with blanks lets every column below be indexed without a
  // length check, even for a short card.
  std::string padded(card.substr(0, kFitsCardLength));
  padded.resize(kFitsCardLength, ' ');

  // With no blank, find gives npos and min keeps 8 characters; a card starting with a blank gets
  // an empty keyword.
  const std::size_t blank = padded.find(' ');
  key = padded.substr(0, std::min(blank, kKeyLength));
  value.clear();
  comment.clear();
  // A card without "=" in column 9 keeps its keyword only.
  if (padded[kValueIndicator] != '=') return;

  std::size_t start = kValueStart;
  while (start < kValueEnd && !StartsValue(padded[start])) ++start;
  if (start >= kValueEnd) return;

  const char first = padded[start];
  std::size_t valueEnd = start + 1;  // the first column after the value
  // F or T is taken alone, whatever follows it.
  if (first == 'F' || first == 'T') {
    value = first;
  } else if (first == '\'') {
    // The text between the apostrophes, cut before column 79.
    const std::size_t from = start + 1;
    const std::size_t closing = padded.find('\'', from);
    // With no closing apostrophe, find gives npos and the text stops before index 78; two adjacent
    // apostrophes give an empty value.
    const std::size_t to = std::min(closing, kValueEnd - 1);
    if (to > from) value = padded.substr(from, to - from);
    valueEnd = to + 1;
  } else {
    // A leading "/" makes an empty run: "= / note" gives an empty value and the comment "note".
    std::size_t end = start;
    while (end < kValueEnd && InNumber(padded[end])) ++end;
    value = padded.substr(start, end - start);
    // 1.2D+02 becomes 1.2E+02, the usual exponent form.
    std::replace_if(value.begin(), value.end(), [](char c) { return c == 'D' || c == 'd'; }, 'E');
    valueEnd = end;
  }

  const std::size_t slash = padded.find('/', valueEnd);
  if (slash == std::string::npos) return;
  const std::size_t from = padded.find_first_not_of(' ', slash + 1);
  // Trailing blanks are dropped; a slash followed only by blanks leaves the comment empty.
  const std::size_t to = padded.find_last_not_of(' ');
  if (from != std::string::npos && to >= from) comment = padded.substr(from, to - from + 1);
}

void ParseCard(std::string_view card, std::string& key, std::string& value) {
  std::string comment;
  ParseCard(card, key, value, comment);
}

void ReadCard(ByteSource& source, std::string& key, std::string& value, std::string& comment) {
  char card[kFitsCardLength];
  // At the end of the data only the bytes delivered are parsed, padded by ParseCard.
  const std::size_t n = source.Read(card, sizeof card);
  ParseCard(std::string_view(card, n), key, value, comment);
}

void ReadCard(ByteSource& source, std::string& key, std::string& value) {
  std::string comment;
  ReadCard(source, key, value, comment);
}

std::optional<double> RealOf(std::string_view text) {
  const Conversion<double> number = ParseReal(text);
  if (!number.ok()) return std::nullopt;
  return number.value;
}

std::string TitleCase(const std::string& s) {
  std::string result = s;
  // Starting at 1 keeps the first character; only ASCII capitals change.
  for (std::size_t i = 1; i < result.size(); ++i) {
    const char before = result[i - 1];
    if (result[i] >= 'A' && result[i] <= 'Z' && before != ' ' && before != '.')
      result[i] = static_cast<char>(result[i] - 'A' + 'a');
  }
  return result;
}

std::vector<std::string> CommentWords(const std::string& comment) {
  std::vector<std::string> words;
  std::string word;
  // Any non-letter ends a word: "km/s" gives "km" and "s".
  for (const char c : comment) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // The last word has no non-letter after it to end it.
  if (!word.empty()) words.push_back(word);
  return words;
}

std::optional<std::int64_t> IntegerOf(std::string_view text) {
  const Conversion<std::int64_t> number = ParseInt(text);
  if (!number.ok()) return std::nullopt;
  return number.value;
}

}  // namespace qv
