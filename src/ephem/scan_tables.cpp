#include "ephem/scan_tables.h"

#include <algorithm>
#include <cmath>

#include "core/shared_types.h"
#include "core/text_utils.h"
#include "ephem/angles.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/horizon.h"
#include "ephem/leading_zero.h"
#include "ephem/moon_data.h"
#include "ephem/obliquity.h"
#include "ephem/observer.h"
#include "ephem/motion.h"
#include "ephem/precession.h"
#include "ephem/sidereal_time.h"
#include "ephem/sun_data.h"
#include "ephem/sun_pos2000.h"
#include "ephem/sun_table.h"
#include "ephem/table_fields.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr int kElementRuleLength = 111;
constexpr int kOppositionRuleLength = 116;
// The opposition search.
constexpr double kLargestEccentricity = 0.99;      // only orbits below are searched
constexpr double kSmallestSemimajorAxis = 1.0;     // AU; only orbits beyond are searched
constexpr double kSiderealYearDays = 365.256363;
constexpr double kSearchedSynodicPeriods = 2.0;
constexpr double kSearchMarginDays = 60.0;
constexpr double kLongestSearchDays = 50.0 * 365.25;
// Bounds of the motions that limit a step: the Sun's geocentric longitude moves at most
// 1.02 degrees a day, the Earth at most 30.3 km/s.
constexpr double kSunLongitudeRate = 0.0178;        // radians per day
constexpr double kEarthSpeed = 0.0176;              // AU per day
constexpr double kShortestStepDays = 0.02;
constexpr double kLongestStepDays = 20.0;
constexpr double kSmallestCosLatitude = 1e-3;       // near the ecliptic's poles
constexpr double kOppositionPrecisionDays = 0.001;
// The days of the Sun kept on each side of the element scan's instant for the motions: the
// table interpolates from four samples half a day apart on each side, so a day and a half
// and a margin; a shorter table would compute the series for every object.
constexpr double kMotionSunDays = 3.0;
// The days of the Sun kept for the search: from the start through the span most main-belt
// objects need; the search computes the Sun itself outside them. A scan of many objects (the
// orbit store's) keeps the longest span searched and a little more, sampled on every core:
// thousands of its objects search for decades.
constexpr double kSunTableDaysAfter = 2100.0;
constexpr std::size_t kManyObjects = 10000;
constexpr double kSunTableMarginDays = 2.0;

// Reads one element file; the kinds that end its evaluation are set in `outcome`.
bool ReadElements(const std::string& file, OrbitType& elements, ScanOutcome& outcome) {
  if (const std::optional<std::string> message = elements.Read(file)) {
    outcome.kind = ScanOutcome::Kind::kCannotOpen;
    outcome.message = *message;
    return false;
  }
  if (!elements.Valid) {
    outcome.kind = ScanOutcome::Kind::kNotValid;
    return false;
  }
  if (elements.T0 != 2000.0f) elements.ChangeAequinox(EquinoxJulianDate(elements.T0), JD2000);
  return true;
}

std::string Lines(const std::vector<ObjectData>& lines, const std::function<std::string(const ObjectData&)>& format) {
  std::string text;
  for (const ObjectData& line : lines) text += format(line) + kCrLf;
  return text + kCrLf + kCrLf + kCrLf;
}

std::string ElementScanHeader(double jd, float sunAltitude, float moonAltitude, float illumination,
                              const InitDataType& settings) {
  const std::string end = kCrLf;
  const std::string deg(1, kDegreeSign);
  float year = 0, month = 0, day = 0, hour = 0, minute = 0;
  Date(jd + kHalfMinuteDays, year, month, day, hour, minute);
  std::string header = " Positions on " + FormatInt(static_cast<std::int64_t>(year), 4) + " " +
                       Month[static_cast<std::size_t>(month)] + " " + FormatInt(static_cast<std::int64_t>(day)) +
                       ", " + FormatInt(static_cast<std::int64_t>(hour)) + ":" +
                       ZeroPadInt(Trunc(minute), 2) + " U.T." + end;
  header += end + SiteLine(settings) + end + end;
  header += " Sun:   Altitude: " + DegreesField(sunAltitude, 5, 1) + deg + end;
  header += " Moon:  Altitude: " + DegreesField(moonAltitude, 5, 1) + deg + ",  Illumination: " +
            FormatReal(illumination, 0, 0) + "%" + end + end;
  header += std::string(" Object        R.A. (2000.0) Decl.   Alt    Az    Air-   mag   El Moon    r       d       ") +
            kMicroSign + "      P.A.       t" + end;
  header += "                h   m      " + deg + "   '      " + deg + "      " + deg + "    mass          " + deg +
            "    " + deg + "   A.U.    A.U.    \"/min     " + deg + "      " + settings.TrackUnit + end;
  return header + BoxRule(kElementRuleLength) + end;
}

// The columns both scan tables end with: air mass, magnitude, elongation, distance from the
// Moon, distances from the Sun and the observer, the motion, its position angle and the
// tracking time.
std::string ScanLineTail(const ObjectData& line, const InitDataType& settings) {
  return AirMassField(line.Air) + FormatReal(line.mag, 6, 1) + DegreesField(line.El, 5, 0) +
         DegreesField(line.ElM, 5, 0) + FormatReal(line.r, 8, 3) + FormatReal(line.d, 8, 3) +
         MotionField(line.dMotion) + DegreesField(line.PAMotion, 7, 1) +
         TrackingField(settings.TrackFreq, line.dMotion);
}

std::string ElementScanLine(const ObjectData& line, const InitDataType& settings) {
  return " " + line.Name + " " + RaField(line.Ra) + DecField(line.De) + DegreesField(line.Alt, 7, 1) +
         DegreesField(line.Az, 7, 1) + ScanLineTail(line, settings);
}

// The element scan's line of elements of equinox J2000.0 named `name`.
ScanOutcome ElementScanOutcome(OrbitType& elements, const std::string& name, const ElementScanSky& sky,
                               const ScanRequest& request, const InitDataType& settings) {
  ScanOutcome outcome;
  outcome.kind = ScanOutcome::Kind::kNotListed;
  ObjectData& line = outcome.line;
  line.Name = name;
  elements.PositionFromSun(sky.t, sky.sunX, sky.sunY, sky.sunZ, line.Ra, line.De, line.r, line.d, line.El,
                           line.mag);
  if (!(line.mag <= request.magnitudeLimit)) return outcome;
  double ra = line.Ra, dec = line.De;
  Praecess(sky.zeta, sky.z, sky.theta, ra, dec);
  AltAz(sky.siderealTime - ra, dec, settings.Lat, line.Alt, line.Az);
  if (!(static_cast<float>(line.Alt) >= request.altitudeLimit)) return outcome;
  line.Air = AirMass(line.Alt);
  line.ElM = MoonDistance(sky.moonRa, sky.moonDec, ra, dec);
  Motion(sky.t, sky.zeta, sky.z, sky.theta, elements, sky.sun, line.dMotion, line.PAMotion);
  outcome.kind = ScanOutcome::Kind::kListed;
  return outcome;
}

std::string OppositionHeader(const InitDataType& settings) {
  const std::string end = kCrLf;
  const std::string deg(1, kDegreeSign);
  std::string header = " Opposition Dates" + end + end + SiteLine(settings) + end + end;
  header += std::string(" Object     Opposition     R.A. (2000.0) Decl.   Alt   Air-   mag   El Moon") +
            "    r       d       " + kMicroSign + "      P.A.       t" + end;
  header += "            Date            h   m      " + deg + "   '      " + deg + "    mass          " + deg + "    " +
            deg + "   A.U.    A.U.    \"/min     " + deg + "      " + settings.TrackUnit + end;
  return header + BoxRule(kOppositionRuleLength) + end;
}

// Year, month and day with one decimal of a Julian Date: "2024 07 07.8".
std::string OppositionDate(double jd) {
  float year = 0, month = 0;
  std::string dayText = FormatReal(DateWithDayFraction(jd, year, month), 0, 1);
  return FormatReal(year, 4, 0) + " " + ZeroPadInt(static_cast<std::int64_t>(month), 2) + " " +
         LeadingZero(dayText, 4);
}

std::string OppositionLine(const ObjectData& line, const InitDataType& settings) {
  if (!line.Note.empty()) return " " + line.Name + " " + line.Note;
  return " " + line.Name + " " + OppositionDate(line.Alt) + RaField(line.Ra) + DecField(line.De) +
         DegreesField(line.Az, 7, 1) + ScanLineTail(line, settings);
}

// The opposition scan's line of elements of equinox J2000.0 named `name`.
ScanOutcome OppositionOutcome(OrbitType& elements, const std::string& name, double t0, const SunTable& sun,
                              const ScanRequest& request, const InitDataType& settings) {
  ScanOutcome outcome;
  if (!(elements.e < kLargestEccentricity && elements.q / (1.0 - elements.e) > kSmallestSemimajorAxis)) {
    outcome.kind = ScanOutcome::Kind::kNotSearched;
    return outcome;
  }
  outcome.kind = ScanOutcome::Kind::kNotListed;
  ObjectData& line = outcome.line;
  line.Name = name;
  const OppositionSearch search = FindOpposition(elements, t0, sun);
  if (!search.found) {
    // Listed whatever the limits, with the reason and sorted by the end of the span.
    line.Note = "no opposition before " + OppositionDate(search.searchedUntil);
    line.Alt = search.searchedUntil;
    outcome.kind = ScanOutcome::Kind::kListed;
    return outcome;
  }
  const double t = search.t;
  const double longitude = settings.Long * kDegToRad, latitude = settings.Lat * kDegToRad;
  double sunX = 0.0, sunY = 0.0, sunZ = 0.0;
  sun.XYZ(t, sunX, sunY, sunZ);
  Parallax(t, settings.DeltaT, longitude, latitude, settings.Height, sunX, sunY, sunZ);
  elements.PositionFromSun(t, sunX, sunY, sunZ, line.Ra, line.De, line.r, line.d, line.El, line.mag);
  if (!(line.mag <= request.magnitudeLimit)) return outcome;
  double zeta = 0.0, z = 0.0, theta = 0.0;
  PraecessKonst(JD2000, t, zeta, z, theta);
  double ra = line.Ra, dec = line.De;
  Praecess(zeta, z, theta, ra, dec);
  // Altitude at culmination, without refraction.
  const double culmination = ArcSin(std::sin(latitude) * std::sin(dec) + std::cos(latitude) * std::cos(dec));
  line.Air = AirMass(culmination);
  if (!(static_cast<float>(culmination) >= request.altitudeLimit)) return outcome;
  // The Earth turns with UT: the sidereal time of the instant less Delta T.
  const double siderealTime = SidTime(t - settings.DeltaT / kSecondsPerDay, settings.Long);
  float illumination = 0.0f, moonAltitude = 0.0f;
  MoonData(t, siderealTime, latitude, ra, dec, line.ElM, illumination, moonAltitude);
  Motion(t, zeta, z, theta, elements, sun, line.dMotion, line.PAMotion);
  line.Az = culmination;
  line.Alt = t;
  outcome.kind = ScanOutcome::Kind::kListed;
  return outcome;
}

// Ecliptic longitude of J2000.0 (radians) of the direction x, y, z (equator of J2000.0), and
// the cosine of its latitude.
double EclipticLongitude(double x, double y, double z, double& cosLatitude) {
  static const double obliquity = Epsilon(JD2000);
  const double eclipticY = std::cos(obliquity) * y + std::sin(obliquity) * z;
  cosLatitude = std::hypot(x, eclipticY) / std::sqrt(x * x + y * y + z * z);
  return std::atan2(eclipticY, x);
}

// The body's geocentric ecliptic longitude less the Sun's less 180 degrees, in [-pi, pi], at
// t; `step` is how far from t it cannot reach 0, from the bounds of the two motions.
double FromOpposition(OrbitType& elements, double a, double t, const SunTable& sun, double& step) {
  double sunX = 0.0, sunY = 0.0, sunZ = 0.0;
  sun.XYZ(t, sunX, sunY, sunZ);
  double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
  float elongation = 0.0f, magnitude = 0.0f;
  elements.PositionFromSun(t, sunX, sunY, sunZ, ra, dec, r, delta, elongation, magnitude);
  double cosLatitude = 1.0, unused = 1.0;
  const double body = EclipticLongitude(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec),
                                        cosLatitude);
  const double difference = std::remainder(body - EclipticLongitude(sunX, sunY, sunZ, unused) - kPi, kTwoPi);
  // The body's speed by the energy of its orbit, and the fastest its direction from the
  // Earth can turn in longitude while the distance does not shrink below half.
  const double speed = kGauss * std::sqrt(std::max(2.0 / r - 1.0 / a, 0.0)) + kEarthSpeed;
  const double rate = kSunLongitudeRate + speed / (0.5 * delta * std::max(cosLatitude, kSmallestCosLatitude));
  step = std::max(kShortestStepDays,
                  std::min({std::fabs(difference) / rate, kLongestStepDays, 0.5 * delta / speed}));
  return difference;
}

// The outcome of object `index` of the scan's sources: the element files first, then the
// objects. `fromObject` takes an object's elements and name (false: not searched); `evaluate`
// makes the line of the elements read or taken.
ScanOutcome SourceOutcome(std::size_t index, const std::vector<std::string>& files,
                          const std::function<bool(std::size_t, OrbitType&, std::string&)>& fromObject,
                          const std::function<ScanOutcome(OrbitType&, const std::string&)>& evaluate) {
  OrbitType elements;
  ScanOutcome outcome;
  if (index < files.size()) {
    if (!ReadElements(files[index], elements, outcome)) return outcome;
    return evaluate(elements, ScanLineName(elements.Name, true));
  }
  std::string name;
  if (!fromObject(index - files.size(), elements, name)) {
    outcome.kind = ScanOutcome::Kind::kNotSearched;
    return outcome;
  }
  return evaluate(elements, ScanLineName(name, false));
}

std::size_t SourceCount(const std::vector<std::string>& files, const ScanSources& sources) {
  return files.size() + (sources.objects != nullptr ? sources.objects->size() : 0);
}

std::vector<std::string> SourceFiles(const ScanSources& sources, const InitDataType& settings) {
  if (!sources.elementFiles) return {};
  return ElementFileNames(settings.EphemPath, settings.EphemExt);
}

}  // namespace

std::string ScanLineName(const std::string& name, bool cut) {
  std::string padded = cut ? name.substr(0, kElementNameLength) : name;
  if (padded.size() < kElementNameLength) padded.append(kElementNameLength - padded.size(), ' ');
  return padded;
}

ElementScanSky ElementScanSkyAt(const ScanRequest& request, const InitDataType& settings) {
  ElementScanSky sky;
  sky.t = request.jd + settings.DeltaT / kSecondsPerDay;
  sky.siderealTime = SidTime(request.jd, settings.Long);  // at UT
  const double latitude = settings.Lat * kDegToRad;
  PraecessKonst(JD2000, sky.t, sky.zeta, sky.z, sky.theta);
  // The Sun and the Moon once for every object: the Sun from the observer at t, and around t
  // for the motions.
  XYZSun(sky.t, sky.sunX, sky.sunY, sky.sunZ);
  Parallax(sky.t, settings.DeltaT, settings.Long * kDegToRad, latitude, settings.Height, sky.sunX, sky.sunY, sky.sunZ);
  sky.sun = SunTable(sky.t - kMotionSunDays, sky.t + kMotionSunDays);
  MoonPlace(sky.t, sky.moonRa, sky.moonDec);
  return sky;
}

double OppositionSearchDays(double a) {
  const double period = kTwoPi / MeanMotion(a) / kSiderealYearDays;  // years
  const double synodic = kSiderealYearDays / std::fabs(1.0 - 1.0 / period);  // days
  return std::min(kSearchedSynodicPeriods * synodic + kSearchMarginDays, kLongestSearchDays);
}

OppositionSearch FindOpposition(OrbitType& elements, double t0, const SunTable& sun) {
  const double a = elements.q / (1.0 - elements.e);
  OppositionSearch search;
  search.searchedUntil = t0 + OppositionSearchDays(a);
  double t = t0, step = 0.0;
  double difference = FromOpposition(elements, a, t, sun, step);
  while (difference != 0.0 && t < search.searchedUntil) {
    const double next = std::min(t + step, search.searchedUntil);
    double nextStep = 0.0;
    const double nextDifference = FromOpposition(elements, a, next, sun, nextStep);
    // A change of sign through 0, not the jump from pi to -pi at a conjunction.
    if ((difference < 0.0) != (nextDifference < 0.0) && std::fabs(nextDifference - difference) < kPi) {
      double low = t, high = next;
      while (high - low > kOppositionPrecisionDays) {
        const double middle = 0.5 * (low + high);
        double unused = 0.0;
        ((FromOpposition(elements, a, middle, sun, unused) < 0.0) == (difference < 0.0) ? low : high) = middle;
      }
      search.found = true;
      search.t = 0.5 * (low + high);
      return search;
    }
    t = next;
    difference = nextDifference;
    step = nextStep;
  }
  search.found = difference == 0.0;
  search.t = t;
  return search;
}

ScanTable ScanElems(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                    unsigned threads, const ScanSources& sources) {
  const ElementScanSky sky = ElementScanSkyAt(request, settings);
  const double latitude = settings.Lat * kDegToRad;
  const float sunAltitude = SunData(sky.t, sky.siderealTime, latitude);
  float moonDistance = 0.0f, illumination = 0.0f, moonAltitude = 0.0f;
  MoonData(sky.t, sky.siderealTime, latitude, 0.0, 0.0, moonDistance, illumination, moonAltitude);

  ScanTable table;
  const std::vector<std::string> files = SourceFiles(sources, settings);
  const auto fromObject = [&](std::size_t index, OrbitType& elements, std::string& name) {
    return sources.objects->ForElementScan(index, sky, request, settings, elements, name);
  };
  const auto evaluate = [&](OrbitType& elements, const std::string& name) {
    return ElementScanOutcome(elements, name, sky, request, settings);
  };
  const ScanRun run = RunScan(
      SourceCount(files, sources),
      [&](std::size_t index) { return SourceOutcome(index, files, fromObject, evaluate); },
      ScanOrder::kDescending, progress, threads);
  table.skipped = run.skipped;
  table.outOfMemory = run.outOfMemory;
  if (run.outOfMemory) return table;
  table.text = ElementScanHeader(request.jd, sunAltitude, moonAltitude, illumination, settings) +
               Lines(run.lines, [&](const ObjectData& line) { return ElementScanLine(line, settings); });
  return table;
}

ScanTable ScanOpposition(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                         unsigned threads, const ScanSources& sources) {
  const double t0 = request.jd + settings.DeltaT / kSecondsPerDay;
  ScanTable table;
  const std::vector<std::string> files = SourceFiles(sources, settings);
  const bool many = sources.objects != nullptr && sources.objects->size() >= kManyObjects;
  const SunTable sun(t0, t0 + (many ? kLongestSearchDays + kSunTableMarginDays : kSunTableDaysAfter),
                     many ? threads : 1);
  const auto fromObject = [&](std::size_t index, OrbitType& elements, std::string& name) {
    return sources.objects->ForOppositionScan(index, request, settings, elements, name);
  };
  const auto evaluate = [&](OrbitType& elements, const std::string& name) {
    return OppositionOutcome(elements, name, t0, sun, request, settings);
  };
  const ScanRun run = RunScan(
      SourceCount(files, sources),
      [&](std::size_t index) { return SourceOutcome(index, files, fromObject, evaluate); },
      ScanOrder::kAscending, progress, threads);
  table.skipped = run.skipped;
  table.outOfMemory = run.outOfMemory;
  if (run.outOfMemory) return table;
  table.text = OppositionHeader(settings) +
               Lines(run.lines, [&](const ObjectData& line) { return OppositionLine(line, settings); });
  return table;
}

}  // namespace qv
