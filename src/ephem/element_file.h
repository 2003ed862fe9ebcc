// The element file: one object on one text line of fixed columns, numbers separated by
// blanks. Columns: 1-10 Name (left-aligned), 11-20 ShortName (right-aligned), 21 comet flag
// ("1" comet, "0" minor planet), then Tp (width 16, 7 decimals), q (13, 9), e (10, 7), i, w, o
// (radians, 11, 8 each), the magnitude code (10, 1), T0 (7, 1), JDEpoch (14, 5), one blank
// and Source to the end of the line. Lines end with CR LF. The parsing is kept apart from the
// file, so tests and fuzzing can feed lines from memory.
#pragma once

#include <string>

#include "ephem/magnitude_code.h"
#include "ephem/orbit_type.h"

namespace qv {

// The line of the element file for the elements, without its line end. Every number is
// preceded by at least one blank, so a number that fills or outgrows its width (a negative
// angle left by an equinox conversion) still reads back. An eccentricity rounded to the
// field's 7 decimals keeps its side of 1 (0.99999996 is written as 0.9999999, not as the
// parabola 1.0000000).
std::string ElementLine(const OrbitType& elements);

// Fills the elements from one line of an element file, field by field: a line that does not
// parse leaves the fields read before the fault changed and the rest as they were. On success
// also decodes the magnitude code, removes trailing blanks from Name and recomputes the vector
// constants. An equinox outside 1800..2100 makes the line damaged (a stray 0 there would put
// every place tens of degrees off). Returns whether every field was read (Path and Valid are
// left to the caller).
bool ParseElementLine(const std::string& line, OrbitType& elements);

}  // namespace qv
