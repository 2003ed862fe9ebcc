#include "ephem/orbits/store_scan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ephem/constants.h"
#include "ephem/horizon.h"
#include "ephem/kepler.h"
#include "ephem/obliquity.h"
#include "ephem/orbits/coarse_orbit.h"
#include "ephem/precession.h"

namespace qv::orbits {

namespace {

// Objects closer than this (AU) are never cut at the scan's instant: the observer's place and
// the light time the quick place leaves out shift them too much.
constexpr double kNearDistanceAU = 0.05;
// The quick place's magnitude and altitude may differ from the full ones by far less than
// these (magnitudes, radians): light time and parallax beyond kNearDistanceAU, the
// refraction both take alike, the ecliptic's slow turn since J2000.0.
constexpr double kMagnitudeMargin = 0.1;
constexpr double kAltitudeMargin = 1.0 * kDegToRad;
// The Earth is never further from the Sun than this (AU); a little more than its aphelion,
// for the observer's place; and never nearer than kEarthNearestAU.
constexpr double kEarthFarthestAU = 1.0168;
constexpr double kEarthNearestAU = 0.9832;
// How far the observer may lie from the plane of the ecliptic of J2000.0 (AU): the Earth's
// radius and the ecliptic's slow turn over the centuries the program takes.
constexpr double kObserverOffEclipticAU = 1e-4;
// Light takes this long to cross one AU (days): the searches see the body where it was.
constexpr double kLightDaysPerAU = 0.0057755;
// Points of an orbit whose distance from the Earth's orbit bounds an orbit that comes near it.
constexpr int kOrbitSamples = 512;

// Whether the magnitude laws without their phase term bound the object's brightness: the
// phase term of the H, G law makes an object fainter only for G from 0 to 1; comets have none.
bool BrightnessBounded(const StoredOrbit& record) {
  if (std::isnan(record.absoluteMagnitude)) return false;
  return record.cometType != 0 || (record.slope >= 0.0f && record.slope <= 1.0f);
}

// The least distance from the Sun (AU) of an elliptic orbit between the Julian Dates first
// and last (TT): q when a perihelion passage falls between them, else the nearer of the two
// ends (the distance grows from perihelion to aphelion and shrinks back).
double LeastSunDistance(const StoredOrbit& record, double first, double last) {
  const double q = record.perihelionAU, e = record.eccentricity;
  const double a = q / (1.0 - e);
  const double n = kGauss / (a * std::sqrt(a));  // radians per day
  const double m1 = n * (first - record.perihelionJd), m2 = n * (last - record.perihelionJd);
  if (!std::isfinite(m1) || !std::isfinite(m2) || std::ceil(m1 / kTwoPi) * kTwoPi <= m2) return q;
  double trueAnomaly = 0.0, r1 = 0.0, r2 = 0.0;
  KeplerEqu(m1, a, e, trueAnomaly, r1);
  KeplerEqu(m2, a, e, trueAnomaly, r2);
  return std::max(q, std::min(r1, r2));
}

// The brightest the object can be at an opposition at r from the Sun or further, on an orbit
// wholly beyond the Earth's (r >= q > kEarthFarthestAU): it is at least r - the Earth's
// distance from the observer; the bound grows with r. -inf when the law gives no bound.
double BrightestAtOpposition(const StoredOrbit& record, double r) {
  if (record.cometType != 0) {
    // A comet's slope below 0 would make it brighter further out.
    if (record.slope < 0.0f) return -HUGE_VAL;
    return record.absoluteMagnitude + 5.0 * std::log10(r - kEarthFarthestAU) +
           2.5 * record.slope * std::log10(r);
  }
  return record.absoluteMagnitude + 5.0 * std::log10(r * (r - kEarthFarthestAU));
}

// The highest culmination an opposition at r from the Sun or further can have (radians), seen
// from `latitude` (radians), for r > kEarthFarthestAU: the body lies at most r sin i from the
// ecliptic at r - kEarthFarthestAU or more from the observer, so at most beta from the
// ecliptic (beta shrinks as r grows), and at most obliquity + beta from the equator.
double HighestCulmination(const StoredOrbit& record, double r, double obliquity, double latitude) {
  const double sinInclination =
      std::fabs(std::sin(record.inclination / kStoredAnglesPerDegree * kDegToRad));
  const double sinBeta = r * sinInclination / (r - kEarthFarthestAU);
  if (!(sinBeta < 1.0)) return kPi / 2.0;
  const double farthestDec = obliquity + std::asin(sinBeta);
  return kPi / 2.0 - std::max(0.0, std::fabs(latitude) - farthestDec);
}

// How near an elliptic orbit comes to the Earth's at least (AU; 0 when it may touch it): the
// least distance of points of the orbit, evenly spaced in the eccentric anomaly, from the
// ring the Earth moves in (between kEarthNearestAU and kEarthFarthestAU from the Sun, in the
// ecliptic), less how far the orbit runs between two points (a pi / kOrbitSamples at most:
// the place moves by no more than a per radian of the eccentric anomaly).
double LeastEarthDistance(const StoredOrbit& record) {
  const double e = record.eccentricity;
  const double a = record.perihelionAU / (1.0 - e), b = a * std::sqrt(1.0 - e * e);
  const double i = record.inclination / kStoredAnglesPerDegree * kDegToRad;
  const double node = record.node / kStoredAnglesPerDegree * kDegToRad;
  const double peri = record.perihelionArg / kStoredAnglesPerDegree * kDegToRad;
  // Gaussian vectors P (to perihelion) and Q on the ecliptic.
  const double cw = std::cos(peri), sw = std::sin(peri), cn = std::cos(node), sn = std::sin(node),
               ci = std::cos(i), si = std::sin(i);
  const double px = cw * cn - sw * sn * ci, py = cw * sn + sw * cn * ci, pz = sw * si;
  const double qx = -sw * cn - cw * sn * ci, qy = -sw * sn + cw * cn * ci, qz = cw * si;
  // The cosines and sines of the eccentric anomalies, computed once.
  static const std::array<std::array<double, 2>, kOrbitSamples> anomalies = [] {
    std::array<std::array<double, 2>, kOrbitSamples> table{};
    for (int k = 0; k < kOrbitSamples; ++k) {
      table[k] = {std::cos(kTwoPi * k / kOrbitSamples), std::sin(kTwoPi * k / kOrbitSamples)};
    }
    return table;
  }();
  double leastSquared = HUGE_VAL;
  for (const auto& [cosE, sinE] : anomalies) {
    const double x = a * (cosE - e), y = b * sinE;
    const double ex = x * px + y * qx, ey = x * py + y * qy, ez = x * pz + y * qz;
    const double inPlane = std::sqrt(ex * ex + ey * ey);
    const double gap = std::max({0.0, kEarthNearestAU - inPlane, inPlane - kEarthFarthestAU});
    leastSquared = std::min(leastSquared, gap * gap + ez * ez);
  }
  return std::max(0.0, std::sqrt(leastSquared) - a * kPi / kOrbitSamples - kObserverOffEclipticAU);
}

// The brightest the object can be anywhere on an orbit that comes within `least` (AU) of the
// Earth's: at least `least` from the observer and q from the Sun; -inf when nothing bounds it.
double BrightestNearTheEarth(const StoredOrbit& record, double least) {
  if (!(least > 0.0)) return -HUGE_VAL;
  const double q = record.perihelionAU;
  if (record.cometType != 0) {
    if (record.slope < 0.0f) return -HUGE_VAL;
    return record.absoluteMagnitude + 5.0 * std::log10(least) + 2.5 * record.slope * std::log10(q);
  }
  return record.absoluteMagnitude + 5.0 * std::log10(q * least);
}

}  // namespace

StoreScanObjects::StoreScanObjects(const OrbitStore& store)
    : store_(store), obliquity_(Epsilon(JD2000)) {
  sinEps_ = std::sin(obliquity_);
  cosEps_ = std::cos(obliquity_);
}

bool StoreScanObjects::Take(std::size_t index, OrbitType& elements, std::string& name) const {
  const CatalogueOrbit orbit = store_.Orbit(index);
  // No magnitude, no line: the scans list by brightness.
  if (std::isnan(orbit.absoluteMagnitude)) return false;
  elements = ElementsOf(orbit);
  name = DesignationText(orbit.designation);
  return elements.Valid;
}

bool StoreScanObjects::ForElementScan(std::size_t index, const ElementScanSky& sky,
                                      const ScanRequest& request, const InitDataType& settings,
                                      OrbitType& elements, std::string& name) const {
  const StoredOrbit& record = store_.record(index);
  if (std::isnan(record.absoluteMagnitude)) return false;
  SpaceVector helio, velocity;
  if (!CoarseHeliocentric(record, sinEps_, cosEps_, sky.t, helio, velocity)) return false;
  const SpaceVector geo{helio.x + sky.sunX, helio.y + sky.sunY, helio.z + sky.sunZ};
  const double delta = Length(geo);
  if (delta >= kNearDistanceAU) {
    if (BrightnessBounded(record) &&
        BrightestBound(record, Length(helio), delta) > request.magnitudeLimit + kMagnitudeMargin) {
      return false;
    }
    double ra = std::atan2(geo.y, geo.x), dec = std::asin(geo.z / delta);
    Praecess(sky.zeta, sky.z, sky.theta, ra, dec);
    double altitude = 0.0, azimuth = 0.0;
    AltAz(sky.siderealTime - ra, dec, settings.Lat, altitude, azimuth);
    if (altitude + kAltitudeMargin < request.altitudeLimit) return false;
  }
  return Take(index, elements, name);
}

bool StoreScanObjects::ForOppositionScan(std::size_t index, const ScanRequest& request,
                                         const InitDataType& settings, OrbitType& elements,
                                         std::string& name) const {
  const StoredOrbit& record = store_.record(index);
  if (std::isnan(record.absoluteMagnitude)) return false;
  if (record.perihelionAU > kEarthFarthestAU && record.eccentricity < 1.0) {
    // The opposition found lies in the span searched; the body is seen where it was a light
    // time before.
    const double q = record.perihelionAU, a = q / (1.0 - record.eccentricity);
    const double t0 = request.jd + settings.DeltaT / kSecondsPerDay;
    const double r = LeastSunDistance(record, t0 - kLightDaysPerAU * (2.0 * a - q + kEarthFarthestAU),
                                      t0 + OppositionSearchDays(a));
    if (BrightnessBounded(record) &&
        BrightestAtOpposition(record, r) > request.magnitudeLimit + kMagnitudeMargin) {
      return false;
    }
    const double culmination = HighestCulmination(record, r, obliquity_, settings.Lat * kDegToRad);
    if (culmination + kAltitudeMargin < request.altitudeLimit) return false;
  } else if (record.eccentricity < 1.0 && BrightnessBounded(record) &&
             BrightestNearTheEarth(record, LeastEarthDistance(record)) >
                 request.magnitudeLimit + kMagnitudeMargin) {
    // An orbit that reaches inside the Earth's: only as bright as it comes near.
    return false;
  }
  return Take(index, elements, name);
}

}  // namespace qv::orbits
