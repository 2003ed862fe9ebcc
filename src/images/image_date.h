// The date and time fields of an image's parameters from a Julian Date and back: the one
// rounding rule of every time the program stores for an image (the mid-exposure time a reader
// works out, the clock time turned into UT, the mean of a series).
#pragma once

#include <optional>
#include <string>

#include "images/image_param.h"

namespace qv {

// The image date and time of a Julian Date (days), rounded to the nearest millisecond; a
// time that rounds to the next day's midnight carries into the date.
// Notes: a time written on a whole second stays on it (a Julian Date near 2.5 million days
//   holds a time to some 40 microseconds).
ImageDateTime ImageDateOfJulianDate(double jd);

// The seconds of the time with their fraction.
double SecondsOf(const ImageDateTime& date);

// The Julian Date (days) of the image date and time, milliseconds included.
double ImageJulianDate(const ImageDateTime& date);

// The seconds as the dialogs and the parameter window show them: two digits, and the
// milliseconds after a point when there are any ("07", "07.250").
std::string SecondsText(const ImageDateTime& date);

// Seconds typed into a dialog: a whole number or a decimal number, 0 <= seconds < 60,
// rounded to the millisecond (a value that rounds to 60 is refused). Returned: the whole
// seconds and the milliseconds; nothing when the text is not such a number.
struct SecondsField {
  Word sec = 0, msec = 0;
};
std::optional<SecondsField> ParseSecondsField(const std::string& text);

}  // namespace qv
