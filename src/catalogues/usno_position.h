// Finding where a field's stars start in a USNO zone: the field's window of right ascension,
// the zone index (STEM.ACC) of 15-minute bins, and the search within the data. Works on
// values and a record-reading function, so tests try it without files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace qv {

// A window of right ascension (hours). raEnd may exceed 24: the window then goes on from
// 0 h up to raEnd - 24.
struct RaWindow {
  double raStart = 0;
  double raEnd = 24;
};

// The RA window of a field centred at ra (hours), de (degrees), fieldW x fieldH (degrees):
// half the width at the declination farthest from the equator that the field can reach,
// both with a margin (the factor 1.9 instead of 2). raStart lies in [0, 24). A field that
// reaches the pole, or whose window would cover the whole day, gets [0, 24].
RaWindow UsnoRaWindow(double ra, double de, double fieldW, double fieldH);

// One line of the zone index: the bin's starting RA (hours), its first record (from 1) and
// its number of records.
struct UsnoBin {
  double startRa = 0;
  std::int64_t first = 1;
  std::int64_t count = 0;
};

// The bins of an index text, three blank-separated numbers a line; lines that do not hold
// them are passed over.
std::vector<UsnoBin> ParseUsnoIndex(std::string_view text);

// Reads the RA (hours) of record n (from 1); nothing when it cannot be read.
using UsnoRaOfRecord = std::function<std::optional<double>(std::uint64_t record)>;

// Probes stop once the remaining span is below this many records: reading them is cheaper
// than searching on.
inline constexpr std::uint64_t kUsnoSearchMinSpan = 30;
// A probe this close before raStart (hours) is taken as the start at once.
inline constexpr double kUsnoSearchCloseEnough = 0.001;

// The record (from 1) at which reading a zone of `recordCount` records sorted by RA starts,
// so that no star at or after raStart lies before it and few stars before raStart are read:
// the index bin holding raStart brackets a binary search. An index that disagrees with the
// data (a bin whose first star already lies beyond raStart, a missing or short index) widens
// the bracket instead of losing stars. recordCount + 1 when every star lies before raStart.
std::uint64_t FindUsnoStartRecord(const std::vector<UsnoBin>& bins, double raStart,
                                  std::uint64_t recordCount, const UsnoRaOfRecord& raOf);

}  // namespace qv
