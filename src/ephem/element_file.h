// The element file: one object on one text line of fixed columns, numbers separated by
// blanks. Columns: 1-10 Name (left-aligned), 11-20 ShortName (right-aligned), 21 comet flag
// ("1" comet, "0" minor planet), then Tp (width 16, 7 decimals), q (13, 9), e (10, 7), i, w, o
// (radians, 11, 8 each), the magnitude code (10, 1), T0 (7, 1), JDEpoch (14, 5), one blank
// and Source to the end of the line. Lines end with CR LF. The parsing is kept apart from the
// file, so tests and fuzzing can feed lines from memory.
#pragma once

#include <string>

#include "ephem/orbit_type.h"

namespace qv {

// The magnitude parameters packed into one number: kmag * 10000 + |m0|, negated when m0 is
// negative. H = 15.5 with G = 0.15 gives 1515.5; a comet with m0 = 8.5 and k = 10 gives
// 100008.5.
double MagnitudeCode(float m0, float kmag);

// Unpacks a magnitude code. m0 keeps the one decimal the file holds, kmag two. Codes below 0
// carry either a negative m0 (-1501.5: m0 -1.5, kmag 0.15) or, when the unpacked m0 would be
// 20 or more, a negative kmag with a positive m0 (-1184.5: m0 15.5, kmag -0.12).
void DecodeMagnitudeCode(double code, float& m0, float& kmag);

// The line of the element file for the elements, without its line end. Every number is
// preceded by at least one blank, so a number that fills or outgrows its width (a negative
// angle left by an equinox conversion) still reads back.
std::string ElementLine(const OrbitType& elements);

// Fills the elements from one line of an element file, field by field: a line that does not
// parse leaves the fields read before the fault changed and the rest as they were. On success
// also decodes the magnitude code, removes trailing blanks from Name and recomputes the vector
// constants. Returns whether every field was read (Path and Valid are left to the caller).
bool ParseElementLine(const std::string& line, OrbitType& elements);

}  // namespace qv
