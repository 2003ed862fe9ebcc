#include "images/params/time_zone_correction.h"

#include "core/settings.h"
#include "ephem/calendar.h"
#include "images/image.h"
#include "images/image_date.h"
#include "platform/base/numeric.h"

namespace qv {

void CorrectTimeZone(ImageDateTime& D, float TimeZone) {
  // Whole hours and minutes of the zone, both with its sign; the hour sum may fall below 0
  // or pass 23, which the Julian Date absorbs.
  const double zoneHours = static_cast<double>(Trunc(TimeZone));
  const double zoneMinutes = Frac(TimeZone) * 60.0;
  const double jd =
      JulianDate(D.Year, D.Month, D.Day, D.Hour + zoneHours, D.Min + zoneMinutes + SecondsOf(D) / 60.0);
  D = ImageDateOfJulianDate(jd);
}

void CorrectFrameTime(ParamType& param, const FrameFacts& facts, CCDTypes camera, float TimeZone) {
  // Only FITS headers say that their time is UT.
  if (!(camera == FITSCCD && facts.timeIsUT)) CorrectTimeZone(param.Date, TimeZone);
}

void CorrectImageTime(ImageType& image, float TimeZone) {
  CorrectFrameTime(image.Param, image.Facts, InitData.CCD, TimeZone);
}

}  // namespace qv
