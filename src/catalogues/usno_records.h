// The 12-byte star records of a USNO-A / USNO-SA zone data file (STEM.CAT), decoded from
// bytes in memory so that tests and the fuzz target feed them directly.
//
// A record is three 32-bit signed integers stored big-endian:
//   bytes 0-3   right ascension, units of 0.01" (hours = value / 5400000)
//   bytes 4-7   south polar distance, units of 0.01" (declination = value / 360000 - 90)
//   bytes 8-11  magnitude word: its absolute value read in decimal as SQFFFBBBRRR, S the
//               sign (ignored), Q quality (non-zero: magnitude uncertain), FFF field
//               (ignored), BBB blue magnitude x 10, RRR red magnitude x 10.
#pragma once

#include <cstdint>

#include "catalogues/catalogue_selection.h"
#include "catalogues/star_data.h"

namespace qv {

inline constexpr std::size_t kUsnoRecordLength = 12;

// Reverses the byte order of a 32-bit integer: bytes b0 b1 b2 b3 become b3 b2 b1 b0.
std::int32_t SwapLong(std::int32_t value);

struct UsnoRecord {
  std::int32_t ra = 0;   // 0.01"
  std::int32_t spd = 0;  // 0.01"
  std::int32_t magWord = 0;
};

// The three integers of the 12 bytes at `bytes`.
UsnoRecord UnpackUsnoRecord(const unsigned char* bytes);

// Right ascension of a record (hours).
double UsnoRaHours(const UsnoRecord& record);

// The star of a record. `kind` is one of the four USNO catalogues; `recordNumber` counts
// from 1 in the zone file and with `zone` makes the designation ("A 0750.00000012",
// "SA 0750.0000012"). With magBand 'B' the blue magnitude is used when it lies in (0, 25);
// otherwise the red one when it lies in (0, 25]; otherwise 20 is assumed (Flag 301). The
// colour index is blue - red when both lie in (0, 25).
StarDataType UsnoStar(const UsnoRecord& record, CatalogueKind kind, int zone,
                      std::uint64_t recordNumber, char magBand);

}  // namespace qv
