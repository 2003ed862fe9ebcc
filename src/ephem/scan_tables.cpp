#include "ephem/scan_tables.h"

#include <cmath>

#include "core/shared_types.h"
#include "ephem/angles.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/ecliptic.h"
#include "ephem/equinox.h"
#include "ephem/horizon.h"
#include "ephem/leading_zero.h"
#include "ephem/mini_sun.h"
#include "ephem/moon_data.h"
#include "ephem/motion.h"
#include "ephem/precession.h"
#include "ephem/sidereal_time.h"
#include "ephem/sun_data.h"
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
constexpr double kFirstStepDivisor = 50.0;         // of the synodic period
constexpr double kRefinement = 10.0;
constexpr double kSmallestStepDays = 0.001;
constexpr double kStartDifference = 1000.0;        // radians, larger than any difference
constexpr double kOppositionTolerance = 0.008726646259971648;  // 0.5 degree
// The days of the Sun kept for the search: from before the start (its refinement may step back
// two first steps) to the end of the longest synodic periods of the main belt; the search
// computes the Sun itself outside them.
constexpr double kSunTableDaysBefore = 100.0;
constexpr double kSunTableDaysAfter = 2100.0;

std::string PaddedName(const std::string& name) {
  std::string padded = name.substr(0, kElementNameLength);
  padded.append(kElementNameLength - padded.size(), ' ');
  return padded;
}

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

// The sky of the element scan's instant, the same for every file.
struct ScanSky {
  double t = 0.0;              // TT
  double siderealTime = 0.0;   // at UT (radians)
  double zeta = 0.0, z = 0.0, theta = 0.0;  // precession J2000.0 -> t
};

std::string Lines(const std::vector<ObjectData>& lines, const std::function<std::string(const ObjectData&)>& format) {
  std::string text;
  for (const ObjectData& line : lines) text += format(line) + kTableLineEnd;
  return text + kTableLineEnd + kTableLineEnd + kTableLineEnd;
}

std::string ElementScanHeader(double jd, float sunAltitude, float moonAltitude, float illumination,
                              const InitDataType& settings) {
  const std::string end = kTableLineEnd;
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

ScanOutcome ElementScanOutcome(const std::string& file, const ScanSky& sky, const ScanRequest& request,
                               const InitDataType& settings) {
  ScanOutcome outcome;
  OrbitType elements;
  if (!ReadElements(file, elements, outcome)) return outcome;
  outcome.kind = ScanOutcome::Kind::kNotListed;
  ObjectData& line = outcome.line;
  line.Name = PaddedName(elements.Name);
  elements.TopocentricPos(sky.t, settings.Long * kDegToRad, settings.Lat * kDegToRad, settings.Height, line.Ra, line.De, line.r,
                          line.d, line.El, line.mag);
  if (!(line.mag <= request.magnitudeLimit)) return outcome;
  double ra = line.Ra, dec = line.De;
  Praecess(sky.zeta, sky.z, sky.theta, ra, dec);
  AltAz(sky.siderealTime - ra, dec, settings.Lat, line.Alt, line.Az);
  if (!(static_cast<float>(line.Alt) >= request.altitudeLimit)) return outcome;
  line.Air = AirMass(line.Alt);
  float illumination = 0.0f, moonAltitude = 0.0f;
  MoonData(sky.t, sky.siderealTime, settings.Lat * kDegToRad, ra, dec, line.ElM, illumination, moonAltitude);
  Motion(sky.t, sky.zeta, sky.z, sky.theta, elements, line.dMotion, line.PAMotion);
  outcome.kind = ScanOutcome::Kind::kListed;
  return outcome;
}

std::string OppositionHeader(const InitDataType& settings) {
  const std::string end = kTableLineEnd;
  const std::string deg(1, kDegreeSign);
  std::string header = " Opposition Dates" + end + end + SiteLine(settings) + end + end;
  header += std::string(" Object     Opposition     R.A. (2000.0) Decl.   Alt   Air-   mag   El Moon") +
            "    r       d       " + kMicroSign + "      P.A.       t" + end;
  header += "            Date            h   m      " + deg + "   '      " + deg + "    mass          " + deg + "    " +
            deg + "   A.U.    A.U.    \"/min     " + deg + "      " + settings.TrackUnit + end;
  return header + BoxRule(kOppositionRuleLength) + end;
}

std::string OppositionLine(const ObjectData& line, const InitDataType& settings) {
  float year = 0, month = 0;
  std::string dayText = FormatReal(DateWithDayFraction(line.Alt, year, month), 0, 1);
  return " " + line.Name + " " + FormatReal(year, 4, 0) + " " + ZeroPadInt(static_cast<std::int64_t>(month), 2) +
         " " + LeadingZero(dayText, 4) + RaField(line.Ra) + DecField(line.De) + DegreesField(line.Az, 7, 1) +
         ScanLineTail(line, settings);
}

ScanOutcome OppositionOutcome(const std::string& file, double t0, const SunTable& sun, const ScanRequest& request,
                              const InitDataType& settings) {
  ScanOutcome outcome;
  OrbitType elements;
  if (!ReadElements(file, elements, outcome)) return outcome;
  if (!(elements.e < kLargestEccentricity && elements.q / (1.0 - elements.e) > kSmallestSemimajorAxis)) {
    outcome.kind = ScanOutcome::Kind::kNotSearched;
    return outcome;
  }
  outcome.kind = ScanOutcome::Kind::kNotListed;
  ObjectData& line = outcome.line;
  line.Name = PaddedName(elements.Name);
  double tBest = t0, zeta = 0.0, z = 0.0, theta = 0.0;
  if (!FindOpposition(elements, t0, sun, tBest, zeta, z, theta)) return outcome;
  elements.TopocentricPos(tBest, settings.Long * kDegToRad, settings.Lat * kDegToRad, settings.Height, line.Ra, line.De, line.r,
                          line.d, line.El, line.mag);
  if (!(line.mag <= request.magnitudeLimit)) return outcome;
  double ra = line.Ra, dec = line.De;
  Praecess(zeta, z, theta, ra, dec);
  const double latitude = settings.Lat * kDegToRad;
  // Altitude at culmination, without refraction.
  const double culmination = ArcSin(std::sin(latitude) * std::sin(dec) + std::cos(latitude) * std::cos(dec));
  line.Air = AirMass(culmination);
  if (!(static_cast<float>(culmination) >= request.altitudeLimit)) return outcome;
  // The Earth turns with UT: the sidereal time of the instant less Delta T.
  const double siderealTime = SidTime(tBest - settings.DeltaT / kSecondsPerDay, settings.Long);
  float illumination = 0.0f, moonAltitude = 0.0f;
  MoonData(tBest, siderealTime, latitude, ra, dec, line.ElM, illumination, moonAltitude);
  Motion(tBest, zeta, z, theta, elements, line.dMotion, line.PAMotion);
  line.Az = culmination;
  line.Alt = tBest;
  outcome.kind = ScanOutcome::Kind::kListed;
  return outcome;
}

// Brings an angle into [0, 2 pi].
double FullCircle(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

}  // namespace

bool FindOpposition(OrbitType& elements, double t0, const SunTable& sun, double& tBest, double& zeta, double& z,
                    double& theta) {
  const double a = elements.q / (1.0 - elements.e);
  const double n = MeanMotion(a);                                     // radians per day
  const double period = kTwoPi / n / kSiderealYearDays;                // years
  const double synodic = kSiderealYearDays / (1.0 - 1.0 / period);     // days
  double step = synodic / kFirstStepDivisor;
  double t = t0;
  double tEnd = t0 + synodic - 2.0 * step;
  double best = kStartDifference;
  double diff = kStartDifference;
  tBest = t0;
  do {
    double sunLongitude = 0.0, sunDistance = 0.0;
    MiniSun(t, sunLongitude, sunDistance);
    const double opposite = FullCircle(sunLongitude + kPi);
    double ra = 0.0, dec = 0.0, r = 0.0, delta = 0.0;
    float elongation = 0.0f, magnitude = 0.0f;
    double sunX = 0.0, sunY = 0.0, sunZ = 0.0;
    sun.XYZ(t, sunX, sunY, sunZ);
    elements.PositionFromSun(t, sunX, sunY, sunZ, ra, dec, r, delta, elongation, magnitude);
    PraecessKonst(JD2000, t, zeta, z, theta);
    Praecess(zeta, z, theta, ra, dec);
    double longitude = 0.0, latitude = 0.0;
    AequEcl(t, ra, dec, longitude, latitude);
    diff = std::fabs(FullCircle(longitude) - opposite);
    if (diff > kPi) diff = kTwoPi - diff;
    if (diff < best) {
      best = diff;
      tBest = t;
    }
    t += step;
    if (t > tEnd) {
      t = tBest - 2.0 * step;
      tEnd = tBest + 2.0 * step;
      step /= kRefinement;
    }
  } while (step >= kSmallestStepDays);
  return diff < kOppositionTolerance;
}

ScanTable ScanElems(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                    unsigned threads) {
  ScanSky sky;
  sky.t = request.jd + settings.DeltaT / kSecondsPerDay;
  sky.siderealTime = SidTime(request.jd, settings.Long);  // at UT
  const double latitude = settings.Lat * kDegToRad;
  const float sunAltitude = SunData(sky.t, sky.siderealTime, latitude);
  float moonDistance = 0.0f, illumination = 0.0f, moonAltitude = 0.0f;
  MoonData(sky.t, sky.siderealTime, latitude, 0.0, 0.0, moonDistance, illumination, moonAltitude);
  PraecessKonst(JD2000, sky.t, sky.zeta, sky.z, sky.theta);

  ScanTable table;
  const std::vector<std::string> files = ElementFileNames(settings.EphemPath, settings.EphemExt);
  const ScanRun run = RunScan(
      files, [&](const std::string& file) { return ElementScanOutcome(file, sky, request, settings); },
      ScanOrder::kDescending, progress, threads);
  table.skipped = run.skipped;
  table.outOfMemory = run.outOfMemory;
  if (run.outOfMemory) return table;
  table.text = ElementScanHeader(request.jd, sunAltitude, moonAltitude, illumination, settings) +
               Lines(run.lines, [&](const ObjectData& line) { return ElementScanLine(line, settings); });
  return table;
}

ScanTable ScanOpposition(const ScanRequest& request, const InitDataType& settings, ScanProgress& progress,
                         unsigned threads) {
  const double t0 = request.jd + settings.DeltaT / kSecondsPerDay;
  const SunTable sun(t0 - kSunTableDaysBefore, t0 + kSunTableDaysAfter);
  ScanTable table;
  const std::vector<std::string> files = ElementFileNames(settings.EphemPath, settings.EphemExt);
  const ScanRun run = RunScan(
      files, [&](const std::string& file) { return OppositionOutcome(file, t0, sun, request, settings); },
      ScanOrder::kAscending, progress, threads);
  table.skipped = run.skipped;
  table.outOfMemory = run.outOfMemory;
  if (run.outOfMemory) return table;
  table.text = OppositionHeader(settings) +
               Lines(run.lines, [&](const ObjectData& line) { return OppositionLine(line, settings); });
  return table;
}

}  // namespace qv
