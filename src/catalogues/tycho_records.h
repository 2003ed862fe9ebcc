// The Tycho catalogue's main data file (CATS/TYC_MAIN.DAT) and its region index
// (CATS/TYC_MAIN.IDX), parsed from text in memory so that tests and the fuzz target feed it
// directly.
//
// The data file holds fixed records of 352 bytes (351 characters and a line end) ordered by
// GSC region. Columns used (from 1): 3-6 TYC1, 7-12 TYC2, 13-14 TYC3; 52-63 RA and 65-76 Dec
// (degrees, epoch 1991.25); 88-95 and 97-104 proper motions in RA x cos Dec and in Dec
// (mas/yr); 106-111, 113-118 errors of RA and Dec (mas); 127-132, 134-139 errors of the
// proper motions (mas/yr); 159-163, 183-187 correlations of the proper motion in RA with
// RA and in Dec with Dec; 218-223 BT and 225-229 its error; 231-236 VT and 238-242 its
// error; 246-251 B-V; 261-262 position quality; 268 "H" for records to pass over; 294
// variability letter.
//
// The index holds one integer a line: line k (1..9537) is the number (from 1) of the first
// record of GSC region k, line 9538 one more than the number of the last record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogues/star_data.h"

namespace qv {

inline constexpr std::size_t kTycRecordLength = 352;
// A record shorter than this (the end of a damaged file) holds no star.
inline constexpr std::size_t kTycShortestRecord = 294;

inline constexpr double kTycEpoch = 1991.25;
inline constexpr double kChartEpoch = 2000.0;

struct TycRegionRecords {
  std::int64_t first = 1;  // first record of the region (from 1)
  std::int64_t count = 0;
};

// The records of GSC region `region` (1..9537) by the index text; nothing when the index
// lacks the region's lines or contradicts itself (a first record below 1, a negative count).
std::optional<TycRegionRecords> TycRegionFromIndex(std::string_view indexText, int region);

// Whether a record is one the reader passes over ("H" in column 268).
bool IsTycPassedOver(std::string_view record);

// The star of a record, its position moved from epoch 1991.25 to 2000.0 with its proper
// motion when it has one. MagBand 'B' prefers BT (Flag 100), otherwise VT (Flag 200), else
// 12 is assumed (Flag 300); the Flag adds 10 x the position quality and ord(letter) - 84 for
// a variability letter. Unreadable fields give the absent values; an unreadable position is
// taken as 0.
StarDataType TycStar(std::string_view record, char magBand);

}  // namespace qv
