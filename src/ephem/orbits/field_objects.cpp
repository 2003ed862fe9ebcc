#include "ephem/orbits/field_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ephem/constants.h"
#include "ephem/motion.h"
#include "ephem/orbits/coarse_orbit.h"
#include "ephem/obliquity.h"
#include "ephem/observer.h"
#include "ephem/orbit_position.h"
#include "ephem/sun_pos2000.h"

namespace qv::orbits {

namespace {

using Vector = SpaceVector;

// A candidate of the coarse pass may lie this far outside the frame's circle (radians): the
// straight-line step over at most kNightHalfSpanDays, the light time and the parallax the
// coarse pass leaves out stay far below it for every object beyond kNearDistanceAU.
constexpr double kCandidateMargin = 1.0 * kDegToRad;
// Objects closer than this (AU) move and shift with the observer's place too much for the
// straight line: they are always candidates.
constexpr double kNearDistanceAU = 0.05;
// The coarse magnitude may be this much too bright or faint over the night (magnitudes).
constexpr double kMagnitudeMargin = 0.5;
// The motion is measured over this interval centred on the frame's time (days): ten minutes.
constexpr double kMotionIntervalDays = 10.0 / 1440.0;
// The Earth's motion is taken from the Sun over this interval (days).
constexpr double kSunStepDays = 0.01;
// Progress is reported every so many objects.
constexpr std::size_t kProgressEvery = 50000;

// The Sun seen from the observer of the request at jd (AU, equator J2000.0).
Vector SunFrom(const FieldRequest& request, double jd) {
  Vector sun;
  XYZSun(jd, sun.x, sun.y, sun.z);
  if (request.topocentric) {
    Parallax(jd, request.deltaT, request.longitude, request.latitude, request.height, sun.x,
             sun.y, sun.z);
  }
  return sun;
}

double Separation(double ra1, double dec1, double ra2, double dec2) {
  double angle = 0.0, positionAngle = 0.0;
  MotionBetween(ra1, dec1, ra2, dec2, angle, positionAngle);
  return angle;
}

}  // namespace

double DefaultListMagnitudeLimit(std::optional<double> frameLimit) {
  return frameLimit ? *frameLimit + kListLimitBeyondFrame : kDefaultListMagnitudeLimit;
}

NightPlaces::NightPlaces(const OrbitStore& store, double jd,
                         const std::function<bool(double)>& progress)
    : jd_(jd) {
  const double eps = Epsilon(JD2000);
  const double sinEps = std::sin(eps), cosEps = std::cos(eps);
  Vector sun, sunLater;
  XYZSun(jd, sun.x, sun.y, sun.z);
  XYZSun(jd + kSunStepDays, sunLater.x, sunLater.y, sunLater.z);
  const Vector sunVelocity{(sunLater.x - sun.x) / kSunStepDays,
                           (sunLater.y - sun.y) / kSunStepDays,
                           (sunLater.z - sun.z) / kSunStepDays};
  places_.resize(store.size());
  for (std::size_t index = 0; index < store.size(); ++index) {
    if (progress && index % kProgressEvery == 0 &&
        !progress(static_cast<double>(index) / store.size())) {
      places_.clear();
      return;
    }
    const StoredOrbit& record = store.record(index);
    Vector helio, helioVelocity;
    Place& place = places_[index];
    if (!CoarseHeliocentric(record, sinEps, cosEps, jd, helio, helioVelocity)) {
      // No place: never a candidate.
      place = {0, 0, 0, 0, 0, 0, std::numeric_limits<float>::infinity()};
      continue;
    }
    // Geocentric = heliocentric + the Sun's geocentric place.
    const Vector geo{helio.x + sun.x, helio.y + sun.y, helio.z + sun.z};
    const double delta = Length(geo);
    place.x = static_cast<float>(geo.x);
    place.y = static_cast<float>(geo.y);
    place.z = static_cast<float>(geo.z);
    place.vx = static_cast<float>(helioVelocity.x + sunVelocity.x);
    place.vy = static_cast<float>(helioVelocity.y + sunVelocity.y);
    place.vz = static_cast<float>(helioVelocity.z + sunVelocity.z);
    // An orbit without H (blank in MPCORB.DAT) has no magnitude to cut it by: NaN lets it
    // through every limit, while the near ones keep their own mark.
    place.brightestBound = delta < kNearDistanceAU ? -std::numeric_limits<float>::infinity()
                           : std::isnan(record.absoluteMagnitude)
                               ? std::numeric_limits<float>::quiet_NaN()
                               : BrightestBound(record, Length(helio), delta);
  }
  complete_ = true;
}

bool NightPlaces::Covers(double jd) const {
  return complete_ && std::fabs(jd - jd_) <= kNightHalfSpanDays;
}

std::vector<KnownObject> KnownObjectsInField(const OrbitStore& store, const NightPlaces& night,
                                             const FieldRequest& request) {
  std::vector<KnownObject> objects;
  if (!night.Covers(request.jd) || night.places().size() != store.size()) return objects;
  const double dt = request.jd - night.jd();
  const Vector centre{std::cos(request.centreDec) * std::cos(request.centreRa),
                      std::cos(request.centreDec) * std::sin(request.centreRa),
                      std::sin(request.centreDec)};
  const double cosReach = std::cos(std::min(kPi, request.radius + kCandidateMargin));
  const float magnitudeReach = static_cast<float>(request.magnitudeLimit + kMagnitudeMargin);
  const Vector sun = SunFrom(request, request.jd);
  const Vector sunBefore = SunFrom(request, request.jd - kMotionIntervalDays / 2.0);
  const Vector sunAfter = SunFrom(request, request.jd + kMotionIntervalDays / 2.0);
  const std::vector<NightPlaces::Place>& places = night.places();
  for (std::size_t index = 0; index < places.size(); ++index) {
    const NightPlaces::Place& place = places[index];
    if (!std::isnan(place.brightestBound) && !(place.brightestBound <= magnitudeReach)) continue;
    const double x = place.x + place.vx * dt, y = place.y + place.vy * dt,
                 z = place.z + place.vz * dt;
    const double distance = std::sqrt(x * x + y * y + z * z);
    const bool near = place.brightestBound == -std::numeric_limits<float>::infinity();
    if (!near && (x * centre.x + y * centre.y + z * centre.z) < cosReach * distance) continue;

    // A candidate: the program's own position, seen from the observer, light time included.
    const CatalogueOrbit orbit = store.Orbit(index);
    OrbitType elements = ElementsOf(orbit);
    KnownObject object;
    float elongation = 0.0f, magnitude = 0.0f;
    if (!elements.PositionFromSun(request.jd, sun.x, sun.y, sun.z, object.ra, object.dec,
                                  object.r, object.delta, elongation, magnitude)) {
      continue;
    }
    const double fromCentre = Separation(request.centreRa, request.centreDec, object.ra, object.dec);
    // Without H there is no magnitude to predict, and none beyond the limit.
    if (std::isnan(orbit.absoluteMagnitude)) magnitude = std::numeric_limits<float>::quiet_NaN();
    if (fromCentre > request.radius || magnitude > request.magnitudeLimit) continue;
    if (request.onFrame && !request.onFrame(object.ra, object.dec)) continue;
    double raBefore = 0.0, decBefore = 0.0, raAfter = 0.0, decAfter = 0.0, r = 0.0, delta = 0.0;
    float unusedElongation = 0.0f, unusedMagnitude = 0.0f;
    elements.PositionFromSun(request.jd - kMotionIntervalDays / 2.0, sunBefore.x, sunBefore.y,
                             sunBefore.z, raBefore, decBefore, r, delta, unusedElongation,
                             unusedMagnitude);
    elements.PositionFromSun(request.jd + kMotionIntervalDays / 2.0, sunAfter.x, sunAfter.y,
                             sunAfter.z, raAfter, decAfter, r, delta, unusedElongation,
                             unusedMagnitude);
    double motion = 0.0, positionAngle = 0.0;
    MotionBetween(raBefore, decBefore, raAfter, decAfter, motion, positionAngle);
    object.index = index;
    object.designation = orbit.designation;
    object.name = orbit.name;
    object.magnitude = magnitude;
    object.motionArcsecPerMinute = motion / kArcsecToRad / (kMotionIntervalDays * 1440.0);
    object.positionAngleDeg = positionAngle / kDegToRad;
    object.centreDistanceArcmin = fromCentre / kArcsecToRad / 60.0;
    object.daysFromEpoch = orbit.epochJd > 0.0 ? request.jd - orbit.epochJd : 0.0;
    objects.push_back(object);
  }
  // Brightest first; those of unknown magnitude after all the others.
  std::stable_sort(objects.begin(), objects.end(), [](const KnownObject& a, const KnownObject& b) {
    if (std::isnan(a.magnitude) || std::isnan(b.magnitude)) return !std::isnan(a.magnitude) && std::isnan(b.magnitude);
    return a.magnitude < b.magnitude;
  });
  return objects;
}

std::optional<KnownObject> NearestKnownObject(const std::vector<KnownObject>& objects, double ra,
                                              double dec, double maxDistance) {
  std::optional<KnownObject> nearest;
  double nearestDistance = maxDistance;
  for (const KnownObject& object : objects) {
    const double distance = Separation(ra, dec, object.ra, object.dec);
    if (distance <= nearestDistance) {
      nearestDistance = distance;
      nearest = object;
    }
  }
  return nearest;
}

}  // namespace qv::orbits
