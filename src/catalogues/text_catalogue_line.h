// One line of the observer's own text catalogue.
//
// Columns 1-16 are the designation; from column 14 on follow blank-separated numbers:
// RA hours (integer 0..23), minutes (integer 0..60), seconds (real 0..60), the sign of the
// declination ("+" or "-", blanks may follow it), Dec degrees (integer 0..90), minutes
// (integer 0..60), seconds (real 0..60), then either the magnitude alone (short form) or the
// proper motions in RA (s/yr) and Dec ("/yr) and the magnitude (long form), each real
// -20..20. An integer field is made of "+", "-" and digits, a real field also of ".";
// a field ends at the first character not of its kind. Lines longer than 80 characters are
// cut to 80.
#pragma once

#include <string_view>

#include "catalogues/star_data.h"

namespace qv {

inline constexpr std::size_t kMaxCatalogueLineLength = 80;

struct CatalogueLineResult {
  enum Kind {
    kStar,         // `star` holds the line's star
    kEndOfData,    // an empty or short line: the catalogue ends here, without a message
    kColumnError,  // a malformed line: `column` (counting from 1) is where the error is
  };
  Kind kind = kEndOfData;
  int column = 0;
};

// Parses `line` into `star` (Design is set in every case, for the error report).
CatalogueLineResult ParseCatalogueLine(std::string_view line, StarDataType& star);

}  // namespace qv
