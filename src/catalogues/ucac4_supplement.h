// The supplement of UCAC4's large proper motions (u4supl.dat, text): the true motions of the
// stars whose records store the flag value 32767, which 16 bits cannot hold.
//
// Read as one star a line, numbers separated by blanks: the star's unique number (rnm, as
// in its record) first, its motion in RA x cos Dec and in Dec (0.1 mas/yr, the record's
// unit) last; numbers between them (zone, running number, place) are passed over. Blank
// lines and lines starting with "#" are comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogues/ucac4_records.h"

namespace qv {

struct Ucac4Supplement {
  std::unordered_map<std::uint32_t, Ucac4Motion> motions;  // by rnm
  int badLines = 0;    // lines that are not of the form above, left out
  int firstBadLine = 0;  // the number (from 1) of the first of them
};

Ucac4Supplement ParseUcac4Supplement(std::string_view text);

}  // namespace qv
