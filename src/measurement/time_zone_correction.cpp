#include "measurement/time_zone_correction.h"

#include "core/settings.h"
#include "ephem/calendar.h"
#include "images/image_numbers.h"
#include "images/image.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// A time is taken 0.2 s later than written before it is converted (seconds).
constexpr double kConversionGuard = 0.2;
// Minutes whose fraction passes this are raised to the next whole minute.
constexpr double kNextMinuteFraction = 0.991;
// What such minutes keep above the whole minute, so that the seconds come out as 0.
constexpr double kAboveWholeMinute = 0.001;
constexpr double kMinutesPerDay = 1440.0;

}  // namespace

void CorrectTimeZone(ImageDateTime& D, float TimeZone) {
  // Whole hours and minutes of the zone, both with its sign; the hour sum may fall below 0
  // or pass 23, which the Julian Date absorbs.
  const double zoneHours = static_cast<double>(Trunc(TimeZone));
  const double zoneMinutes = Frac(TimeZone) * 60.0;
  const double jd =
      JulianDate(D.Year, D.Month, D.Day, D.Hour + zoneHours, D.Min + zoneMinutes + (D.Sec + kConversionGuard) / 60.0);
  float year, month, day, hour, minutes;
  Date(jd, year, month, day, hour, minutes);
  double m = minutes;
  if (Frac(m) > kNextMinuteFraction) {
    // Raised through the Julian Date, so that a 60th minute carries into the hour (and the
    // date) instead of being stored as minute 60.
    const double raised = static_cast<double>(Round(m)) + kAboveWholeMinute;
    Date(jd + (raised - m) / kMinutesPerDay, year, month, day, hour, minutes);
    m = minutes;
  }
  D.Year = TruncToWord(year);
  D.Month = TruncToWord(month);
  D.Day = TruncToWord(day);
  D.Hour = TruncToWord(hour);
  D.Min = TruncToWord(m);
  D.Sec = TruncToWord(Frac(m) * 60.0);
}

bool ImageTimeIsUT(const ImageType& image) {
  // Only FITS headers say that their time is UT.
  return InitData.CCD == FITSCCD && image.Facts.timeIsUT;
}

void CorrectImageTime(ImageType& image, float TimeZone) {
  if (!ImageTimeIsUT(image)) CorrectTimeZone(image.Param.Date, TimeZone);
}

}  // namespace qv
