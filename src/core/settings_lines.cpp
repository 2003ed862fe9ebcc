/*
 * Implements SettingsLines: the contents are split into lines once, when the object is built. Each
 * Read call takes one value from one line and stores it only when it parses, lies in its range or
 * is accepted for its kind. Otherwise the field keeps what it held and the line number is recorded
 * in damaged_. MarkMissingLines adds the lines a file that ends early lacks, and
 * DamagedFileWarning turns the collected numbers into the text shown to the user.
 */
#include "core/settings_lines.h"

#include <algorithm>

#include "core/text_utils.h"
#include "platform/base/counted_string.h"

namespace qv {

namespace {

// A file may end after these lines; after line 20 nothing more is read.
constexpr int kShortestFile = 14;
constexpr int kFileWithoutChart = 18;
constexpr int kFullFile = 20;

// Sorts a copy, then collapses each run of consecutive numbers into "first-last". For example {15,
// 4, 16, 17, 18, 7} sorts to 4, 7, 15, 16, 17, 18 and gives "4, 7, 15-18".
std::string LineList(const std::vector<int>& numbers) {
  std::vector<int> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  std::string list;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t last = i;
    while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1) ++last;
    if (!list.empty()) list += ", ";
    list += std::to_string(sorted[i]);
    if (last > i) list += "-" + std::to_string(sorted[last]);
    i = last + 1;
  }
  return list;
}

}  // namespace

SettingsLines::SettingsLines(const std::string& contents) : lines_(SplitLines(contents)) {}

bool SettingsLines::Has(int number) const {
  return number >= 1 && static_cast<std::size_t>(number) <= lines_.size();
}

const std::string& SettingsLines::Text(int number) const {
  static const std::string kNone;
  // The static empty string lets a reference be returned for a line the file lacks.
  return Has(number) ? lines_[static_cast<std::size_t>(number) - 1] : kNone;
}

void SettingsLines::MarkDamaged(int number) {
  // A number already recorded is not added again, so a line with several bad values is named once.
  if (std::find(damaged_.begin(), damaged_.end(), number) == damaged_.end()) damaged_.push_back(number);
}

void SettingsLines::MarkMissingLines() {
  const int count = static_cast<int>(std::min<std::size_t>(lines_.size(), kFullFile));
  const int end = count <= kShortestFile ? kShortestFile : count <= kFileWithoutChart ? kFileWithoutChart : kFullFile;
  for (int number = count + 1; number <= end; ++number) MarkDamaged(number);
}

void SettingsLines::ReadReal(int number, TokenReader& reader, float& field, ValueRange range) {
  double value;
  if (!reader.ReadReal(value)) {
    std::string skipped;  // the next value is still read from the token after it
    reader.ReadWord(skipped);
    MarkDamaged(number);
  } else if (!range.Holds(value)) {
    MarkDamaged(number);
  } else {
    field = static_cast<float>(value);
  }
}

bool SettingsLines::ReadInt(int number, TokenReader& reader, std::int64_t& field, ValueRange range) {
  std::int64_t value;
  if (!reader.ReadInt(value)) {
    std::string skipped;
    reader.ReadWord(skipped);
    MarkDamaged(number);
    return false;
  }
  // The range is checked on the value converted to double, as ValueRange::Holds takes it.
  if (!range.Holds(static_cast<double>(value))) {
    MarkDamaged(number);
    return false;
  }
  field = value;
  return true;
}

void SettingsLines::ReadText(int number, std::string& field, std::size_t maxLength, SettingText kind) {
  const std::string& text = Text(number);
  if (IsAcceptableSetting(text, kind)) {
    field = LimitLength(text, maxLength);
  } else {
    MarkDamaged(number);
  }
}

std::string DamagedFileWarning(const std::string& fileName, const std::vector<int>& damaged,
                               const std::string& keptAs) {
  // Builds three lines separated by CR, each begun by the \x03 control character. "line" becomes
  // "lines" when more than one number is named.
  return "\x03" "File " + fileName + " damaged in line" + (damaged.size() > 1 ? "s " : " ") + LineList(damaged) +
         ".\r\x03" "Default values taken there.\r\x03" "The old file is kept as " + keptAs + ".";
}

}  // namespace qv
