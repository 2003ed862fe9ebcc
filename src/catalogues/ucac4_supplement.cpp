/*
 * Builds a map from star number to proper motion out of the supplement text, one line at a time.
 * Each line is split into blank-separated words, and only the first word and the last two are read
 * as integers. A line with fewer than three words, or with any of those three unreadable, is
 * counted in badLines, and the number of the first such line is kept.
 */
#include "catalogues/ucac4_supplement.h"

#include <charconv>
#include <optional>
#include <vector>

namespace qv {

namespace {

// Spaces, tabs and carriage returns all separate words, and a run of them yields no empty word, so
// "  12\t 3\r" gives "12" and "3".
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <typename T>
std::optional<T> Integer(std::string_view word) {
  // from_chars refuses a leading '+', so it is dropped here. A lone "+" becomes empty and still
  // fails, and trailing characters such as "12a" fail the end check.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

Ucac4Supplement ParseUcac4Supplement(std::string_view text) {
  Ucac4Supplement supplement;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    // Words never returns an empty word, so front().front() is always a real character.
    if (words.empty() || words.front().front() == '#') continue;
    // Each read runs only if the one before succeeded, so a failure at any step leaves pmdc empty
    // and marks the line bad.
    const std::optional<std::uint32_t> rnm = words.size() >= 3 ? Integer<std::uint32_t>(words.front()) : std::nullopt;
    const std::optional<std::int32_t> pmrac = rnm ? Integer<std::int32_t>(words[words.size() - 2]) : std::nullopt;
    const std::optional<std::int32_t> pmdc = pmrac ? Integer<std::int32_t>(words.back()) : std::nullopt;
    if (!pmdc) {
      // The post-increment sets firstBadLine only while the count was still zero before this line.
      if (supplement.badLines++ == 0) supplement.firstBadLine = lineNumber;
      continue;
    }
    // A repeated rnm overwrites the earlier entry, so the last line for a star wins.
    supplement.motions[*rnm] = Ucac4Motion{*pmrac, *pmdc};
  }
  return supplement;
}

}  // namespace qv
