/*
 * Writes an ephemeris table as text, with one line for each start instant. ComputeEphemerisLine
 * turns a start instant into a TT instant and works out the position, horizon and Moon data, the
 * motion and the tail or phase angle. FormatEphemerisLine lays out those values in fixed columns
 * that match EphemerisHeader. EphemerisTable writes the header and loops over the instants,
 * reporting progress and asking whether to stop. It ends with the footer, which names the
 * elements' file.
 */
#include "ephem/ephemeris_table.h"

#include "core/text_utils.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/horizon.h"
#include "ephem/moon_data.h"
#include "ephem/motion.h"
#include "ephem/precession.h"
#include "ephem/sidereal_time.h"
#include "ephem/sun_angles.h"
#include "ephem/table_fields.h"
#include "ephem/twilight.h"
#include "platform/base/numeric.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

// Length of the rule drawn under the column headings.
constexpr int kTableRuleLength = 128;

}  // namespace

EphemerisLine ComputeEphemerisLine(EphemerisMode mode, double jd, bool variation,
                                   OrbitType& elements, const InitDataType& settings) {
  const double longitude = settings.Long * kDegToRad;
  const double latitude = settings.Lat * kDegToRad;
  const double deltaT = settings.DeltaT / kSecondsPerDay;  // days
  EphemerisLine line;
  // Twilight is a UT instant; positions want TT.
  line.t = (mode == selTime ? jd : Twilight(mode, longitude, latitude, settings.DeltaT, jd)) + deltaT;
  const double t = line.t;

  double ra1 = 0.0, dec1 = 0.0;
  if (variation) {
    // The place if the perihelion passage were one day later.
    OrbitType later = elements;
    later.Tp += 1.0;
    double r1 = 0.0, delta1 = 0.0;
    float elongation1 = 0.0f, magnitude1 = 0.0f;
    later.TopocentricPos(t, longitude, latitude, settings.Height, settings.DeltaT, ra1, dec1, r1,
                         delta1, elongation1, magnitude1);
  }
  elements.TopocentricPos(t, longitude, latitude, settings.Height, settings.DeltaT, line.ra,
                          line.dec, line.r, line.delta, line.elongation, line.magnitude);
  if (variation) {
    // Radians are converted to degrees, then to hours by dividing by 15, then to minutes of time:
    // 0.001 rad gives about 0.23 min of RA and about 3.4 arcminutes of declination.
    line.dRa = (ra1 - line.ra) / 15.0 / kDegToRad * 60.0;
    line.dDec = (dec1 - line.dec) / kDegToRad * 60.0;
  }

  // The place of date. TopocentricPos gives J2000.0 whatever the elements' equinox was.
  double zeta = 0.0, z = 0.0, theta = 0.0;
  // These precession angles from J2000.0 to the instant are computed once and used both for the
  // place of date and by Motion below.
  PraecessKonst(JD2000, t, zeta, z, theta);
  double raOfDate = line.ra, decOfDate = line.dec;
  Praecess(zeta, z, theta, raOfDate, decOfDate);
  // The Earth turns with UT: the sidereal time of the instant less Delta T.
  const double siderealTime = SidTime(t - deltaT, settings.Long);
  // The hour angle is the local sidereal time less the right ascension of date.
  AltAz(siderealTime - raOfDate, decOfDate, settings.Lat, line.altitude, line.azimuth);
  line.airMass = AirMass(line.altitude);
  MoonData(t, siderealTime, latitude, raOfDate, decOfDate, line.moonDistance,
           line.moonIllumination, line.moonAltitude);
  Motion(t, zeta, z, theta, elements, line.motion, line.motionPA);
  line.tailOrPhase = elements.Comet ? PATail(t, raOfDate, decOfDate)
                                    : PhaseAngle(t, line.r, line.delta);

  float year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // The offset added before hour and minute are truncated makes the printed minute round to the
  // nearest one instead of being cut off.
  Date(t - deltaT + kHalfMinuteDays, year, month, day, hour, minute);
  line.year = static_cast<int>(year);
  line.month = static_cast<int>(month);
  line.day = static_cast<int>(day);
  line.hour = static_cast<int>(Trunc(hour));
  line.minute = static_cast<int>(Trunc(minute));
  return line;
}

std::string EphemerisHeader(EphemerisMode mode, const OrbitType& elements, bool variation,
                            const InitDataType& settings) {
  const std::string end = kCrLf;
  std::string header = " Ephemeris of ";
  header += elements.Comet ? "comet " : "asteroid ";
  header += elements.Name;
  if (mode == evening) header += " at dusk";
  if (mode == morning) header += " at dawn";
  header += end + end + SiteLine(settings) + end + end + end;
  header += "      Date      U.T.   R.A. (2000.0) Decl.   Alt    Az    Air-   mag   El Moon---k ";
  header += elements.Comet ? "Tail" : "  Ph";
  // With variation, the r and delta columns give way to the RA and declination changes for Tp + 1
  // day.
  header += variation ? "    Var T=+1.0d " : "    r       d   ";
  header += std::string("    ") + kMicroSign + "      P.A.       t" + end;
  const std::string deg(1, kDegreeSign);
  header += "                h  m    h   m      " + deg + "   '      " + deg + "      " + deg +
            "    mass          " + deg + "    " + deg + "   %    " + deg;
  header += variation ? "     m       '  " : "   A.U.    A.U. ";
  header += "   \"/min     " + deg + "      " + settings.TrackUnit + end;
  header += BoxRule(kTableRuleLength) + end;
  return header;
}

std::string FormatEphemerisLine(const EphemerisLine& line, bool variation,
                                const InitDataType& settings) {
  std::string text = FormatInt(line.year, 5) + " " + Month[static_cast<std::size_t>(line.month)] +
                     FormatInt(line.day, 3) + "," + FormatInt(line.hour, 3) + ":" +
                     ZeroPadInt(line.minute, 2);
  text += RaField(line.ra) + DecField(line.dec);
  text += DegreesField(line.altitude, 7, 1) + DegreesField(line.azimuth, 7, 1);
  text += AirMassField(line.airMass);
  text += FormatReal(line.magnitude, 6, 1);
  text += DegreesField(line.elongation, 5, 0) + DegreesField(line.moonDistance, 5, 0);
  // A star marks a Moon above the horizon.
  text += line.moonAltitude > 0.0f ? "*" : " ";
  text += FormatReal(line.moonIllumination, 3, 0);
  text += DegreesField(line.tailOrPhase, 5, 0);
  if (variation) {
    // The trailing blank makes this branch 8 + 7 + 1 = 16 characters, the same as the 8 + 8 of r
    // and delta, so the later columns stay aligned.
    text += FormatReal(line.dRa, 8, 2) + FormatReal(line.dDec, 7, 1) + " ";
  } else {
    text += FormatReal(line.r, 8, 3) + FormatReal(line.delta, 8, 3);
  }
  text += MotionField(line.motion) + DegreesField(line.motionPA, 7, 1);
  text += TrackingField(settings.TrackFreq, line.motion);
  return text;
}

std::string EphemerisFooter(const OrbitType& elements) {
  std::string footer =
      std::string(kCrLf) + kCrLf + " Calculated from " + FileNameOf(elements.Path);
  if (!elements.Source.empty()) footer += " (" + elements.Source + ")";
  return footer;
}

std::string EphemerisTable(const EphemerisRequest& request, OrbitType& elements,
                           const InitDataType& settings, EphemerisProgress& progress) {
  std::string table = EphemerisHeader(request.mode, elements, request.variation, settings);
  double jd = request.jd;
  // Progress is reported before each line and the stop request is checked after it. A stop
  // therefore still keeps the line just written, and a count of zero or less gives only the header
  // and footer.
  for (int i = 1; i <= request.lines; ++i) {
    progress.Line(i, request.lines, jd);
    const EphemerisLine line =
        ComputeEphemerisLine(request.mode, jd, request.variation, elements, settings);
    table += FormatEphemerisLine(line, request.variation, settings) + kCrLf;
    // The step moves the start instant; in the twilight modes each line then finds the twilight of
    // the new date.
    jd += request.step;
    if (progress.StopRequested()) break;
  }
  return table + EphemerisFooter(elements);
}

}  // namespace qv
