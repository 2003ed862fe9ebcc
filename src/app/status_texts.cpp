/*
 * Formats the texts of the status window, the progress window and the clock as plain strings for
 * the views to show. The fields are padded to fixed widths so that the columns of the two status
 * lines stay aligned.
 */
#include "app/status_texts.h"

#include <algorithm>

#include "core/text_utils.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr char kCentre = '\x03';
constexpr char kLineBreak = '\r';
constexpr char kFullBlock = '\xDB';
constexpr char kLightShade = '\xB0';
constexpr char kRaisedN = '\xFC';
constexpr int kBarLength = 25;

std::string Padded(std::string text, int width) {
  AddBlanks(text, width);
  return text;
}

}  // namespace

std::string StatusText(const StatusFacts& facts) {
  std::string table = facts.colorTableFile.empty() ? "Standard" : facts.colorTableFile;
  if (facts.negative) table += kRaisedN;
  // Binning 2 gives " 2x2"; only binning 1 gives "None".
  const std::string binning =
      facts.binning == 1
          ? "None"
          : " " + std::to_string(facts.binning) + "x" + std::to_string(facts.binning);
  return "Image:    " + Padded(facts.imageFile.empty() ? "None" : facts.imageFile, 12) +
         "  Color Table: " + Padded(table, 13) + " Display Binning: " + binning + kLineBreak +
         "Elements: " + Padded(facts.elementsFile.empty() ? "None" : facts.elementsFile, 12) +
         "  Catalogue:   " + Padded(facts.catalogName, 13) + " Stars selected:  " +
         FormatInt(facts.starsSelected, 4);
}

std::string PadToReplace(const std::string& text, const std::string& replaced) {
  // For "ab" replacing "abcd" the result is "ab" and two blanks; a text longer than the one it
  // replaces stays as it is.
  return Padded(text, static_cast<int>(std::max(text.size(), replaced.size())));
}

std::string ProgressText(float fraction, const std::string& message) {
  // A fraction of 0.4 gives 10 full blocks and 15 of light shade; a negative fraction gives none.
  const std::int64_t full = std::max<std::int64_t>(0, Round(fraction * kBarLength));
  std::string bar(static_cast<std::size_t>(full), kFullBlock);
  if (bar.size() < kBarLength) bar.append(kBarLength - bar.size(), kLightShade);
  return kCentre + message + kLineBreak + bar + kLineBreak + "0                      100";
}

std::string ClockText(int hour, int minute, int second) {
  // ClockText(9, 5, 7) gives " 9 05", and ClockText(12, 5, 8) gives "12:05".
  return (hour < 10 ? " " : "") + std::to_string(hour) + (second % 2 == 0 ? ":" : " ") +
         ZeroPadInt(minute, 2);
}

}  // namespace qv
