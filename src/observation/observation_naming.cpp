/*
 * Names a measured object that has no elements, either from the orbit store's known object nearest
 * the measured place at mid-exposure or from text the observer typed. TakeKnownObjectAt converts
 * hours and degrees to radians and asks a NearestKnownOrbit, such as the one NearestInOrbitStore
 * builds over the shared known-objects instance. On a hit it writes the elements into the caller's
 * storage and points the setup at them. Taking a typed designation clears the temporary one, and
 * taking a temporary one clears the designation, so at most one is set.
 */
#include "observation/observation_naming.h"

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "images/image_date.h"
#include "observation/designation_text.h"

namespace qv {

double MidExposureJd(const ObservationSetup& setup) {
  // DeltaT is in seconds and is divided by the seconds of a day, so 60 s adds about 0.000694 d to
  // the image's date.
  return ImageJulianDate(setup.param.Date) + setup.settings.DeltaT / kSecondsPerDay;
}

bool TakeKnownObjectAt(double ra_hours, double de_deg, ObservationSetup& setup, const NearestKnownOrbit& nearest,
                       OrbitType& knownElements) {
  // Loaded elements, any designation or an empty function leave the setup untouched, so a second
  // call after naming returns false.
  if (setup.elements != nullptr || setup.designation || !nearest) return false;
  const std::optional<orbits::CatalogueOrbit> orbit = nearest(ra_hours * kHoursToRad, de_deg * kDegToRad,
                                                              MidExposureJd(setup));
  if (!orbit) return false;
  knownElements = orbits::ElementsOf(*orbit);
  setup.elements = &knownElements;
  setup.designation = orbit->designation;
  return true;
}

NearestKnownOrbit NearestInOrbitStore(const std::string& storePath) {
  // `storePath` is captured by value, so the returned function does not depend on the caller's
  // string.
  return [storePath](double ra, double dec, double jd) -> std::optional<orbits::CatalogueOrbit> {
    orbits::KnownObjects& known = orbits::TheKnownObjects();
    const std::optional<orbits::KnownObject> object = known.Nearest(
        storePath, ra, dec, jd, orbits::kDefaultNamingDistanceArcsec * kArcsecToRad);
    if (!object) return std::nullopt;
    std::string error;
    // Nearest gives only a designation, and Find loads the full orbit for it. Any error text from
    // Find is dropped, and its result is returned as it stands.
    return known.Find(storePath, object->designation, error);
  };
}

bool NeedsDesignation(const ObservationSetup& setup) {
  if (setup.designation || !setup.temporaryDesignation.empty()) return false;
  // Loaded elements only count when their short name yields designation characters.
  return setup.elements == nullptr || DesignationCharacters(setup.elements->ShortName).empty();
}

bool TakeTypedDesignation(const std::string& typed, ObservationSetup& setup) {
  // Only spaces are trimmed at both ends, so "  433 " becomes "433".
  std::string text = typed;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (const std::optional<orbits::Designation> designation = orbits::ReadDesignation(text)) {
    // A designation that reads but has no packed-column form is not taken, and it falls through to
    // the temporary check.
    if (orbits::PackedColumns(*designation)) {
      setup.designation = designation;
      setup.temporaryDesignation.clear();
      return true;
    }
  }
  // Neither form leaves the setup unchanged.
  if (!IsTemporaryDesignation(text)) return false;
  setup.temporaryDesignation = text;
  setup.designation.reset();
  return true;
}

}  // namespace qv
