/*
 * Parses a colour table text file into a 16-entry DAC palette. ReadColorTable checks the two
 * header lines and reads the colour count, then reads one line per colour. ParseColorLine splits
 * each colour line at single blanks into three parts, and LevelOf turns each part into a level.
 * ReadTableLine cuts every line to kColorTableLineLength characters and turns end of file into an
 * empty line.
 */
#include "images/display/color_table.h"

#include <algorithm>

#include "platform/base/numeric.h"

namespace qv {

namespace {

bool ReadTableLine(ReadOnlyFile& file, std::string& line) {
  if (!file.ReadLine(line)) {
    line.clear();
    return false;
  }
  // Only the first 20 characters of a line count; the rest is dropped.
  line.resize(std::min(line.size(), kColorTableLineLength));
  return true;
}

// The low byte of a number, or 0 when it does not convert.
std::uint8_t LevelOf(const std::string& text) {
  const Conversion<std::int64_t> number = ParseInt(text);
  // Only the low byte is kept: 300 gives 44, and -1 gives 255.
  return number.ok() ? static_cast<std::uint8_t>(number.value & 0xFF) : 0;
}

// Red, green and blue: the runs of characters up to each single blank.
DacColor ParseColorLine(const std::string& line) {
  // Parts the line does not reach stay empty and give level 0.
  std::string parts[3];
  std::size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t blank = line.find(' ', start);
    // Two blanks in a row make an empty part: "10  20 30" gives the parts "10", "" and "20", so
    // its levels are 10, 0 and 20.
    parts[k] = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    // The end of the line has been reached, so the parts not yet filled stay empty.
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return {LevelOf(parts[0]), LevelOf(parts[1]), LevelOf(parts[2])};
}

}  // namespace

ColorTableCheck ReadColorTable(ReadOnlyFile& file, DacPalette16& palette) {
  std::string line;
  // The result is not checked: at end of file the line is empty, the search fails and
  // NotColorTable is returned.
  ReadTableLine(file, line);
  if (line.find("Color Table") == std::string::npos) return ColorTableCheck::NotColorTable;
  ReadTableLine(file, line);
  // rfind from position 0 succeeds only when the line begins with "VGA".
  if (line.rfind("VGA", 0) != 0) return ColorTableCheck::NotVGA;

  ReadTableLine(file, line);
  const Conversion<std::int64_t> count = ParseInt(line);
  // Index of the last entry to fill: a count of 20 gives 15 with a 16-entry palette, a count that
  // does not convert gives 0 (one colour), and a count of 0 gives -1, so no entry is read.
  const std::int64_t last = std::min<std::int64_t>(count.ok() ? count.value - 1 : 0,
                                                   static_cast<std::int64_t>(palette.size()) - 1);
  for (std::int64_t i = 0; i <= last; ++i) {
    // A file that ends early stops the loop, and the entries not reached keep their values.
    if (!ReadTableLine(file, line)) break;
    palette[static_cast<std::size_t>(i)] = ParseColorLine(line);
  }
  // Ok is returned even when the file ended before the announced number of colours.
  return ColorTableCheck::Ok;
}

}  // namespace qv
