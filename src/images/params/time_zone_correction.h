// The clock time read from an image file turned into Universal Time.
#pragma once

#include "core/settings.h"
#include "images/image.h"
#include "images/image_param.h"
#include "images/readers/frame_read.h"

namespace qv {

// Converts a clock time into Universal Time.
// Given: D, the date and time read from the image (clock time); TimeZone, the hours added to
//   a clock time to obtain UT (InitData.TimeZone; its fraction gives the minutes, with the
//   sign of the whole).
// Returned: D in UT; the date follows when the hour passes midnight either way.
// Notes: the milliseconds are kept; the result is rounded to the millisecond as
//   ImageDateOfJulianDate does, so a time on a whole second stays on it.
void CorrectTimeZone(ImageDateTime& D, float TimeZone);

// Turns the time `param.Date` of a frame read with the camera type `camera` into UT with the
// settings' `TimeZone`, unless it is UT already: a FITS frame, read with the FITS camera type,
// whose time came from a keyword that marks it as UT (`facts.timeIsUT`).
void CorrectFrameTime(ParamType& param, const FrameFacts& facts, CCDTypes camera, float TimeZone);

// What Load Image does right after a successful load: CorrectFrameTime for the image read
// with the camera type of the settings.
void CorrectImageTime(ImageType& image, float TimeZone);

}  // namespace qv
