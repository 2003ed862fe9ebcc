/*
 * Picks a sky position for a loaded frame from two sources in turn. The first is the object's
 * place, computed from the global elements at the frame's time for the observer site in the
 * settings. The second is the pointing that a FITS header recorded. Results are right ascension in
 * hours and declination in degrees.
 */
#include "catalogues/image_pointing.h"

#include "core/angle_units.h"
#include "core/settings.h"
#include "ephem/calendar.h"
#include "ephem/orbit_type.h"
#include "images/image_date.h"

namespace qv {

std::optional<SkyPosition> ObjectPlaceAtImageTime(const ImageType& image) {
  if (!Elem.Valid) return std::nullopt;
  const ImageDateTime& t = image.Param.Date;
  // DeltaT is added to the frame's seconds, and the sum is folded into fractional minutes before
  // the Julian date is formed.
  const double jd = JulianDate(t.Year, t.Month, t.Day, t.Hour, t.Min + (SecondsOf(t) + InitData.DeltaT) / 60.0);
  double ra = 0, de = 0, r = 0, delta = 0;
  float elongation = 0, magnitude = 0;
  // The site goes in as radians for longitude and latitude. The ra and de that come back are in
  // radians, as the conversion below shows.
  if (!Elem.TopocentricPos(jd, InitData.Long * kDegToRad, InitData.Lat * kDegToRad, InitData.Height, InitData.DeltaT, ra, de, r, delta,
                           elongation, magnitude)) {
    return std::nullopt;
  }
  // Radians to degrees, then degrees to hours by dividing by 15. For example, pi radians becomes
  // 180 degrees, which is 12 h.
  return SkyPosition{ra / kDegToRad / 15.0, de / kDegToRad};
}

std::optional<SkyPosition> HeaderPointing(CCDTypes camera, const FrameFacts& facts) {
  // Only FITS headers give the pointing.
  if (camera == FITSCCD && facts.pointingRa > 0 && facts.pointingDe > kUnknownPosition) {
    return SkyPosition{facts.pointingRa, facts.pointingDe};
  }
  return std::nullopt;
}

std::optional<SkyPosition> HeaderPointing(const ImageType& image) { return HeaderPointing(InitData.CCD, image.Facts); }

std::optional<SkyPosition> ImageCentre(const ImageType& image) {
  // Elements without a computable orbit point nowhere; the next source decides.
  if (const auto place = ObjectPlaceAtImageTime(image)) return place;
  return HeaderPointing(image);
}

}  // namespace qv
