#include "ephem/orbits/field_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ephem/constants.h"
#include "ephem/kepler.h"
#include "ephem/motion.h"
#include "ephem/obliquity.h"
#include "ephem/observer.h"
#include "ephem/orbit_position.h"
#include "ephem/sun_pos2000.h"

namespace qv::orbits {

namespace {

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
// Kepler's equation in the coarse pass: Newton's method to this tolerance (radians), with a
// cap that only a NaN reaches.
constexpr double kKeplerTolerance = 1e-10;
constexpr int kMaxKeplerSteps = 60;
// Progress is reported every so many objects.
constexpr std::size_t kProgressEvery = 50000;

struct Vector {
  double x = 0.0, y = 0.0, z = 0.0;
};

// Heliocentric place and velocity (AU, AU/day), equator J2000.0, of a stored orbit at jd; false
// for elements no place comes from.
bool CoarseHeliocentric(const StoredOrbit& record, double sinEps, double cosEps, double jd,
                        Vector& place, Vector& velocity) {
  const double q = record.perihelionAU, e = record.eccentricity;
  if (!(q > 0.0) || !(e >= 0.0) || !std::isfinite(record.perihelionJd)) return false;
  const double i = record.inclination / kStoredAnglesPerDegree * kDegToRad;
  const double node = record.node / kStoredAnglesPerDegree * kDegToRad;
  const double peri = record.perihelionArg / kStoredAnglesPerDegree * kDegToRad;
  // Gaussian vectors P (to perihelion) and Q on the ecliptic, then turned to the equator.
  const double cw = std::cos(peri), sw = std::sin(peri), cn = std::cos(node),
               sn = std::sin(node), ci = std::cos(i), si = std::sin(i);
  const Vector pe{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
  const Vector qe{-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
  const Vector p{pe.x, pe.y * cosEps - pe.z * sinEps, pe.y * sinEps + pe.z * cosEps};
  const Vector qv{qe.x, qe.y * cosEps - qe.z * sinEps, qe.y * sinEps + qe.z * cosEps};
  double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;  // in the orbit plane
  if (e < 1.0) {
    const double a = q / (1.0 - e);
    const double n = kGauss / (a * std::sqrt(a));  // radians per day
    const double meanAnomaly = std::remainder(n * (jd - record.perihelionJd), kTwoPi);
    double eccentric = e < 0.8 ? meanAnomaly : (meanAnomaly < 0.0 ? -kPi : kPi);
    for (int step = 0; step < kMaxKeplerSteps; ++step) {
      const double change = (eccentric - e * std::sin(eccentric) - meanAnomaly) /
                            (1.0 - e * std::cos(eccentric));
      eccentric -= change;
      if (!(std::fabs(change) > kKeplerTolerance)) break;
    }
    const double cosE = std::cos(eccentric), sinE = std::sin(eccentric);
    const double b = a * std::sqrt(1.0 - e * e);
    const double rate = n / (1.0 - e * cosE);  // dE/dt
    x = a * (cosE - e);
    y = b * sinE;
    vx = -a * sinE * rate;
    vy = b * cosE * rate;
  } else {
    // Parabolic and hyperbolic orbits: the program's own solution, the velocity by difference.
    double nu0 = 0.0, r0 = 0.0, nu1 = 0.0, r1 = 0.0;
    ParabolaEqu(q, e, jd, record.perihelionJd, nu0, r0);
    ParabolaEqu(q, e, jd + kSunStepDays, record.perihelionJd, nu1, r1);
    x = r0 * std::cos(nu0);
    y = r0 * std::sin(nu0);
    vx = (r1 * std::cos(nu1) - x) / kSunStepDays;
    vy = (r1 * std::sin(nu1) - y) / kSunStepDays;
  }
  place = {x * p.x + y * qv.x, x * p.y + y * qv.y, x * p.z + y * qv.z};
  velocity = {vx * p.x + vy * qv.x, vx * p.y + vy * qv.y, vx * p.z + vy * qv.z};
  return std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z);
}

double Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The faintest an object can be, at least (magnitudes): the magnitude laws without their
// phase term, which only makes an object fainter.
float BrightestBound(const StoredOrbit& record, double r, double delta) {
  if (std::isnan(record.absoluteMagnitude)) return std::numeric_limits<float>::infinity();
  if (record.cometType != 0) {
    return static_cast<float>(record.absoluteMagnitude + 5.0 * std::log10(delta) +
                              2.5 * record.slope * std::log10(r));
  }
  return static_cast<float>(record.absoluteMagnitude + 5.0 * std::log10(r * delta));
}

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
    place.brightestBound = delta < kNearDistanceAU
                               ? -std::numeric_limits<float>::infinity()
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
    if (!(place.brightestBound <= magnitudeReach)) continue;
    const double x = place.x + place.vx * dt, y = place.y + place.vy * dt,
                 z = place.z + place.vz * dt;
    const double distance = std::sqrt(x * x + y * y + z * z);
    const bool near = place.brightestBound == -std::numeric_limits<float>::infinity();
    if (!near && (x * centre.x + y * centre.y + z * centre.z) < cosReach * distance) continue;

    // A candidate: the program's own position, seen from the observer, light time included.
    const CatalogueOrbit orbit = store.Orbit(index);
    if (std::isnan(orbit.absoluteMagnitude)) continue;
    OrbitType elements = ElementsOf(orbit);
    KnownObject object;
    float elongation = 0.0f, magnitude = 0.0f;
    if (!elements.PositionFromSun(request.jd, sun.x, sun.y, sun.z, object.ra, object.dec,
                                  object.r, object.delta, elongation, magnitude)) {
      continue;
    }
    const double fromCentre = Separation(request.centreRa, request.centreDec, object.ra, object.dec);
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
  std::stable_sort(objects.begin(), objects.end(), [](const KnownObject& a, const KnownObject& b) {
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
