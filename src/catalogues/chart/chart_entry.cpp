/*
 * Converts the chart dialog's values between texts and numbers. Forward, it makes the initial
 * texts from a centre, field, rotation and limit. Back, it gives a J2000.0 centre, precessed when
 * another equinox was typed.
 */
#include "catalogues/chart/chart_entry.h"

#include <cmath>

#include "catalogues/sexagesimal.h"
#include "ephem/precession.h"
#include "platform/base/numeric.h"
#include "core/angle_units.h"

namespace qv {

namespace {
constexpr double kJD2000 = 2451545.0;
constexpr double kDaysPerJulianYear = 365.25;
}  // namespace

double EntryValue(const std::string& text) {
  const Conversion<double> number = ParseReal(text);
  return number.ok() ? number.value : 0.0;
}

ChartEntry InitialChartEntry(double ra_hours, double de_deg, float field, float rot, float mag) {
  ChartEntry entry;
  char sign = '+';
  HMSStrings(ra_hours, 0, sign, entry.raH, entry.raM, entry.raS);
  std::string degrees;
  HMSStrings(de_deg, 0, sign, degrees, entry.deM, entry.deS);
  // The sign left by the Dec call goes before the degrees, so a centre just south of the equator
  // still reads as south.
  entry.deD = sign + degrees;
  entry.field = FormatReal(field, 1, 0);
  entry.rot = FormatReal(rot, 1, 0);
  entry.mag = FormatReal(mag, 1, 1);
  return entry;
}

ChartCentre PrecessToJ2000(double ra_hours, double de_deg, double equinox) {
  // Turns a Julian epoch into a Julian date: 1950.0 gives -50 x 365.25 + 2451545 = 2433282.5.
  const double jd = (equinox - 2000.0) * kDaysPerJulianYear + kJD2000;
  double zeta = 0, z = 0, theta = 0;
  PraecessKonst(jd, kJD2000, zeta, z, theta);
  double ra = ra_hours * kHoursToRad;
  double de = de_deg * kDegToRad;
  Praecess(zeta, z, theta, ra, de);
  return {ra / kHoursToRad, de / kDegToRad};
}

ChartCentre CentreOfEntry(const ChartEntry& entry, bool withEquinox) {
  ChartCentre centre;
  // Seconds are cut to whole seconds: "12", "30" and "45.7" give 12 + 0.5 + 0.0125 = 12.5125
  // hours.
  centre.ra_hours = EntryValue(entry.raH) + EntryValue(entry.raM) / 60.0 + Trunc(EntryValue(entry.raS)) / 3600.0;
  centre.de_deg =
      std::fabs(EntryValue(entry.deD)) + EntryValue(entry.deM) / 60.0 + Trunc(EntryValue(entry.deS)) / 3600.0;
  // The sign is read from the text: "-00" has no negative value but is south.
  if (entry.deD.find('-') != std::string::npos) centre.de_deg = -centre.de_deg;
  if (withEquinox) {
    const double equinox = EntryValue(entry.equinox);
    if (equinox != 2000.0) centre = PrecessToJ2000(centre.ra_hours, centre.de_deg, equinox);
  }
  return centre;
}

}  // namespace qv
