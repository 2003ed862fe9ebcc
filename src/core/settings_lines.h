// The lines of a settings file as the reader checks them: every value that does not parse,
// lies outside its range or holds characters its field refuses leaves the field at its
// default, and the line is noted so that the user can be told which lines were damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/setting_ranges.h"
#include "core/setting_text.h"
#include "platform/base/numeric.h"

namespace qv {

class SettingsLines {
 public:
  explicit SettingsLines(const std::string& contents);

  // Line numbers count from 1.
  bool Has(int number) const;
  // The whole line, however long; empty when the file lacks it.
  const std::string& Text(int number) const;

  void MarkDamaged(int number);
  // Marks the lines a file that ends early lacks: a file may end after line 14 (no printer
  // codes, no chart fields) or after line 18 (no chart fields); anything shorter lacks the
  // lines up to the next of those ends.
  void MarkMissingLines();

  // The next number of `reader` (a token of line `number`) into `field` when it parses and
  // lies in `range`; otherwise `field` keeps its value and the line is marked.
  void ReadReal(int number, TokenReader& reader, float& field, ValueRange range);
  // Likewise for an integer; false when it did not parse or lay outside the range.
  bool ReadInt(int number, TokenReader& reader, std::int64_t& field, ValueRange range);
  // Line `number` into `field`, cut to `maxLength`, when `kind` accepts it.
  void ReadText(int number, std::string& field, std::size_t maxLength, SettingText kind);

  const std::vector<int>& damaged() const { return damaged_; }

 private:
  std::vector<std::string> lines_;
  std::vector<int> damaged_;
};

// The warning box's text (centred lines) for a settings file `fileName` whose lines `damaged`
// kept their defaults and that was copied to `keptAs`: the lines named in ascending order,
// runs joined ("4, 7, 15-18").
std::string DamagedFileWarning(const std::string& fileName, const std::vector<int>& damaged,
                               const std::string& keptAs);

}  // namespace qv
