// The date and time fields of an image's parameters from a Julian Date: the one rounding
// rule of every time the program stores for an image (the mid-exposure time a reader works
// out, the clock time turned into UT).
#pragma once

#include "images/image_param.h"

namespace qv {

// What becomes of minutes that the rounding raises to 60.
enum class RaisedMinute {
  kCarried,        // into the hour, the day and on: 20:59:59.8 is stored as 21:00:00
  kStoredAsSixty,  // as minute 60 of the same hour, the way the readers have always stored it
};

// The image date and time of a Julian Date (days).
// Notes: minutes whose fraction passes 0.991 (within 0.54 s of the next minute) are raised
//   to the next whole minute, and 0.002 minute is added before minutes and seconds are cut,
//   so that a time on a whole second is not stored a second early.
ImageDateTime ImageDateOfJulianDate(double jd, RaisedMinute raised = RaisedMinute::kCarried);

}  // namespace qv
