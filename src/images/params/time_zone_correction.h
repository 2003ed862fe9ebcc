// The clock time read from an image file turned into Universal Time.
#pragma once

#include "images/image.h"
#include "images/image_param.h"

namespace qv {

// Converts a clock time into Universal Time.
// Given: D, the date and time read from the image (clock time); TimeZone, the hours added to
//   a clock time to obtain UT (InitData.TimeZone; its fraction gives the minutes, with the
//   sign of the whole).
// Returned: D in UT; the date follows when the hour passes midnight either way.
// Notes: the milliseconds are kept; the result is rounded to the millisecond as
//   ImageDateOfJulianDate does, so a time on a whole second stays on it.
void CorrectTimeZone(ImageDateTime& D, float TimeZone);

// Whether the time of `image` is already Universal Time: a FITS image, read with the FITS
// camera type of the settings, whose time came from a keyword that marks it as UT.
bool ImageTimeIsUT(const ImageType& image);

// What Load Image does right after a successful load: the image's time turned into UT unless
// it is UT already.
void CorrectImageTime(ImageType& image, float TimeZone);

}  // namespace qv
