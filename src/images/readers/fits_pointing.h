// The pointing of the telescope as FITS writers give it: sexagesimal text in the fixed
// columns of the old camera programs ("12 30 45.00", "-05 30 00.0"), in free form with blanks,
// colons or h/m/s and d letters between the fields, a one-digit hour or a declination
// without sign, or a single number in degrees (RA = 187.6875, as current writers put it) or in the
// hours its comment names.
#pragma once

#include <string>

namespace qv {

// The value marking a coordinate that is not known.
inline constexpr double kUnknownPosition = -100.0;

// Right ascension in hours, or kUnknownPosition when the text gives none. A single number is
// in degrees unless the card's `comment` names hours as its unit ("[h]", "hours", "hr"), as
// some smart telescopes write RA = 5.588 / [h].
double RightAscensionHours(const std::string& value, const std::string& comment = "");
// Declination in degrees, or kUnknownPosition when the text gives none.
double DeclinationDegrees(const std::string& value);

}  // namespace qv
