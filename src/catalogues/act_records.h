// One line of an ACT strip file (DATA1/ACThhmm.DAT), parsed from text in memory so that tests
// and the fuzz target feed it directly.
//
// Columns used (from 1): 1-2, 4-5, 7-13 RA h m s; 15 sign of the Dec ("-" south); 16-17,
// 19-20, 22-27 Dec d m s; 29-35 proper motion in RA (s/yr); 37-43 in Dec ("/yr); 45-49,
// 51-55 errors of RA and Dec (mas); 56-61, 62-67 errors of the proper motions (mas/yr);
// 69-74 BT; 76-81 VT; 83-88 B-V; 91 position quality digit; 93 variability letter; 96-99,
// 100-105, 106-107 TYC1, TYC2, TYC3. Only the first 159 characters of a line are used;
// columns beyond the end of a shorter line count as blank.
#pragma once

#include <string_view>

#include "catalogues/star_data.h"

namespace qv {

inline constexpr std::size_t kActLineLength = 159;

// Whether a line holds nothing but blanks (it describes no star).
bool IsBlankActLine(std::string_view line);

// The star of a line. MagBand 'B' prefers BT (Flag 100), otherwise VT (Flag 200), else 12 is
// assumed (Flag 300); the Flag adds 10 x the quality digit and ord(letter) - 84 for a
// variability letter. Unreadable fields give the absent values; an unreadable position is
// taken as 0. Positions are taken as they stand (epoch 2000.0).
StarDataType ActStar(std::string_view line, char magBand);

}  // namespace qv
