#include "images/image_date.h"

#include "ephem/calendar.h"
#include "images/image_numbers.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Minutes whose fraction passes this are raised to the next whole minute.
constexpr double kNextMinuteFraction = 0.991;
// Added to the minutes before they are cut (0.12 s).
constexpr float kMinuteGuard = 0.002f;
constexpr double kMinutesPerDay = 1440.0;

}  // namespace

ImageDateTime ImageDateOfJulianDate(double jd, RaisedMinute raised) {
  float year, month, day, hour, minutes;
  Date(jd, year, month, day, hour, minutes);
  if (Frac(minutes) > kNextMinuteFraction) {
    const double whole = static_cast<double>(Round(minutes));
    if (raised == RaisedMinute::kCarried) {
      // Through the Julian Date, so that a 60th minute carries into the hour and the date.
      Date(jd + (whole - minutes) / kMinutesPerDay, year, month, day, hour, minutes);
    } else {
      minutes = static_cast<float>(whole);
    }
  }
  minutes += kMinuteGuard;
  ImageDateTime result;
  result.Year = TruncToWord(year);
  result.Month = TruncToWord(month);
  result.Day = TruncToWord(day);
  result.Hour = TruncToWord(hour);
  result.Min = TruncToWord(minutes);
  result.Sec = TruncToWord(Frac(minutes) * 60.0);
  return result;
}

}  // namespace qv
