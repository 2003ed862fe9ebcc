#include "images/readers/fits_optics.h"

#include <cctype>
#include <vector>

namespace qv {

namespace {

constexpr double kMmPerInch = 25.4;
// Unmarked FOCALLEN values above this many inches are millimetres.
constexpr double kLongestInchValue = 250;
// Unmarked FOCLEN values below this are metres.
constexpr double kShortestMmValue = 50;

// The words of a comment in small letters: runs of letters, so "[mm]" gives "mm".
std::vector<std::string> WordsOf(const std::string& comment) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : comment) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool StartsWith(const std::string& word, const char* prefix) {
  return word.rfind(prefix, 0) == 0;
}

// Millimetres per unit named in the comment; nothing when it names none. "in" counts as
// inches only as the last word, since "focal length in mm" uses it as a preposition.
std::optional<double> UnitOf(const std::string& comment) {
  const std::vector<std::string> words = WordsOf(comment);
  for (const std::string& word : words) {
    if (word == "mm" || StartsWith(word, "millimet")) return 1.0;
    if (word == "cm" || StartsWith(word, "centimet")) return 10.0;
    if (word == "m" || word == "meter" || word == "meters" || word == "metre" || word == "metres")
      return 1000.0;
    if (StartsWith(word, "inch")) return kMmPerInch;
  }
  if (!words.empty() && words.back() == "in") return kMmPerInch;
  return std::nullopt;
}

}  // namespace

std::optional<double> FocalLengthMm(const std::string& key, double value,
                                    const std::string& comment) {
  if (!(value > 0)) return std::nullopt;
  if (const auto unit = UnitOf(comment)) return value * *unit;
  if (key == "FOCLEN") return value < kShortestMmValue ? value * 1000.0 : value;
  return value <= kLongestInchValue ? value * kMmPerInch : value;
}

}  // namespace qv
