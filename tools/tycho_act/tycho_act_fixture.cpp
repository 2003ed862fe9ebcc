/*
 * Builds fixed-width catalogue text for tests: each record starts as a string of spaces of its set
 * length, and Put writes right-justified fields at 1-based columns. Optional values that are
 * absent leave their columns blank. TycRecord ends each record with a newline and ActLine does
 * not; TycIndexText turns per-region record counts into running start numbers.
 */
#include "tycho_act_fixture.h"

#include <cmath>
#include <cstdio>

namespace qv::fixtures {

namespace {

// The index has one line per region plus one closing line.
constexpr int kTycRegions = 9537;

// Writes `text` right-justified into columns first..last (from 1) of `record`.
void Put(std::string& record, int first, int last, const std::string& text) {
  // Text wider than the field keeps its rightmost characters: "12345" into columns 3 to 6 becomes
  // "2345".
  const std::size_t width = static_cast<std::size_t>(last - first + 1);
  const std::string cut = text.size() > width ? text.substr(text.size() - width) : text;
  // Starting at index last minus the text length makes the field end at column last: "12" into
  // columns 3 to 6 lands in columns 5 and 6.
  record.replace(static_cast<std::size_t>(last) - cut.size(), cut.size(), cut);
}

// Integer fields are also printed through this, from doubles with "%.0f"-style formats.
std::string Fixed(double value, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void PutOptional(std::string& record, int first, int last, const std::optional<double>& value,
                 const char* format) {
  if (value) Put(record, first, last, Fixed(*value, format));
}

void PutChar(std::string& record, int column, char c) { record[static_cast<std::size_t>(column) - 1] = c; }

struct Sexagesimal {
  int units, minutes;
  double seconds;
};

// Rounds the total seconds to the given decimals before splitting, so 0.99999999 with 3 decimals
// gives 3600.000 s and then 1, 0, 0.000 instead of 0, 59, 60.000. The sign is dropped and left to
// the caller.
Sexagesimal Split(double value, int secondDecimals) {
  const double scale = std::pow(10.0, secondDecimals);
  const double totalSeconds = std::round(std::fabs(value) * 3600.0 * scale) / scale;
  const int units = static_cast<int>(totalSeconds / 3600.0);
  const double rest = totalSeconds - units * 3600.0;
  const int minutes = static_cast<int>(rest / 60.0);
  return {units, minutes, rest - minutes * 60.0};
}

}  // namespace

std::string TycRecord(const TycEntry& e) {
  std::string record(351, ' ');
  PutChar(record, 1, 'T');
  Put(record, 3, 6, Fixed(e.tyc1, "%04.0f"));
  Put(record, 7, 12, Fixed(e.tyc2, "%05.0f"));
  Put(record, 13, 14, Fixed(e.tyc3, "%.0f"));
  Put(record, 52, 63, Fixed(e.raDeg, "%12.8f"));
  Put(record, 65, 76, Fixed(e.deDeg, "%+12.8f"));
  PutOptional(record, 88, 95, e.pmRa, "%8.2f");
  PutOptional(record, 97, 104, e.pmDe, "%8.2f");
  Put(record, 106, 111, Fixed(e.raErr, "%6.2f"));
  Put(record, 113, 118, Fixed(e.deErr, "%6.2f"));
  Put(record, 127, 132, Fixed(e.pmRaErr, "%6.2f"));
  Put(record, 134, 139, Fixed(e.pmDeErr, "%6.2f"));
  Put(record, 159, 163, Fixed(e.raCorr, "%+5.2f"));
  Put(record, 183, 187, Fixed(e.deCorr, "%+5.2f"));
  PutOptional(record, 218, 223, e.bt, "%6.3f");
  PutOptional(record, 225, 229, e.btErr, "%5.3f");
  PutOptional(record, 231, 236, e.vt, "%6.3f");
  PutOptional(record, 238, 242, e.vtErr, "%5.3f");
  PutOptional(record, 246, 251, e.bv, "%6.3f");
  if (e.quality) Put(record, 261, 262, Fixed(*e.quality, "%2.0f"));
  PutChar(record, 268, e.column268);
  PutChar(record, 294, e.variability);
  return record + "\n";
}

// Each line is the 1-based number of the first record of a region; a region missing from the map
// counts zero records. For counts {1: 3, 3: 2} the lines run 1, 4, 4, 6 and so on, and the last
// line is one past the final record.
std::string TycIndexText(const std::map<int, int>& recordsPerRegion) {
  std::string text;
  long long next = 1;
  for (int region = 1; region <= kTycRegions; ++region) {
    text += std::to_string(next) + "\n";
    const auto found = recordsPerRegion.find(region);
    if (found != recordsPerRegion.end()) next += found->second;
  }
  return text + std::to_string(next) + "\n";
}

std::string ActLine(const ActEntry& e) {
  std::string line(107, ' ');
  const Sexagesimal ra = Split(e.raHours, 4);
  Put(line, 1, 2, Fixed(ra.units, "%02.0f"));
  Put(line, 4, 5, Fixed(ra.minutes, "%02.0f"));
  Put(line, 7, 13, Fixed(ra.seconds, "%07.4f"));
  const Sexagesimal de = Split(e.deDeg, 3);
  // The sign comes from the raw value because Split works on the magnitude only.
  PutChar(line, 15, e.deDeg < 0 ? '-' : '+');
  Put(line, 16, 17, Fixed(de.units, "%02.0f"));
  Put(line, 19, 20, Fixed(de.minutes, "%02.0f"));
  Put(line, 22, 27, Fixed(de.seconds, "%06.3f"));
  PutOptional(line, 29, 35, e.pmRa, "%+7.4f");
  PutOptional(line, 37, 43, e.pmDe, "%+7.3f");
  PutOptional(line, 45, 49, e.raErr, "%5.0f");
  PutOptional(line, 51, 55, e.deErr, "%5.0f");
  PutOptional(line, 56, 61, e.pmRaErr, "%6.1f");
  PutOptional(line, 62, 67, e.pmDeErr, "%6.1f");
  PutOptional(line, 69, 74, e.bt, "%6.3f");
  PutOptional(line, 76, 81, e.vt, "%6.3f");
  PutOptional(line, 83, 88, e.bv, "%6.3f");
  PutChar(line, 91, e.quality);
  PutChar(line, 93, e.variability);
  Put(line, 96, 99, Fixed(e.tyc1, "%4.0f"));
  Put(line, 100, 105, Fixed(e.tyc2, "%6.0f"));
  Put(line, 106, 107, Fixed(e.tyc3, "%2.0f"));
  return line;
}

}  // namespace qv::fixtures
