/*
 * Converts between OrbitType elements and the text fields of the element entry form.
 * EntryFieldsFor writes elements, or blanks and today's dates, into the fields; EntryProblem
 * checks the fields; ElementsFromEntry reads checked fields back. For a minor planet the form
 * shows mean anomaly and semimajor axis while OrbitType keeps Tp and q: MeanAnomalyAtEpoch and
 * ElementsFromEntry turn one into the other through the same mean motion. Angles are degrees in
 * the fields and radians in OrbitType.
 */
#include "ephem/element_entry.h"

#include "core/text_utils.h"
#include "ephem/angles.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/leading_zero.h"
#include "ephem/magnitude_code.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// The value is taken whether or not the parse succeeded; EntryProblem's checks run on this value.
double Number(const std::string& text) { return ParseReal(text).value; }

// Year, month and day with its fraction, as the date fields show them.
void DateFields(double jd, std::string& year, std::string& month, std::string& day) {
  float y = 0, m = 0;
  // The day with 5 decimals, given to LeadingZero with the field's width of 8.
  std::string dayText = FormatReal(DateWithDayFraction(jd, y, m), 0, 5);
  year = FormatInt(static_cast<std::int64_t>(y));
  month = ZeroPadInt(static_cast<std::int64_t>(m), 2);
  day = LeadingZero(dayText, 8);
}

void TodayFields(EntryDate today, std::string& year, std::string& month, std::string& day) {
  year = FormatInt(today.year);
  month = ZeroPadInt(today.month, 2);
  std::string dayText = FormatReal(today.day, 0, 5);
  day = LeadingZero(dayText, 8);
}

// The Julian Date of a date whose day carries the time as its fraction.
double JulianDateOfFields(const std::string& year, const std::string& month, const std::string& day) {
  // Day 5.5104 gives hour Trunc(12.2496) = 12 and minute 0.2496 * 60 = 14.976.
  const double d = Number(day);
  const double hour = Trunc(Frac(d) * 24.0);
  const double minute = Frac(Frac(d) * 24.0) * 60.0;
  return JulianDate(Number(year), Number(month), d, hour, minute);
}

std::string Angle(double radians) { return FormatReal(radians / kDegToRad, 0, 5); }

}  // namespace

double MeanAnomalyAtEpoch(const OrbitType& elements) {
  // Only for e below 1: a = q / (1 - e) has no finite positive value at e = 1 or above.
  const double a = elements.q / (1.0 - elements.e);
  const double n = MeanMotion(a) / kDegToRad;  // degrees per day
  double m = (elements.JDEpoch - elements.Tp) * n;
  // Trunc keeps the sign, so 750 becomes 30 and -30 stays -30, which the next line moves to 330.
  m -= Trunc(m / 360.0) * 360.0;
  if (m < 0.0) m += 360.0;
  return m;
}

ElementEntryFields EntryFieldsFor(bool comet, const OrbitType& elements, EntryDate today) {
  ElementEntryFields f;
  // Blank fields are single blanks; a comet's slope k starts at 10.0, a minor planet's G at 0.15.
  if (!elements.Valid) {
    f.name = f.shortName = f.meanAnomaly = f.semimajorAxis = f.perihelionDistance = " ";
    f.eccentricity = f.argumentOfPerihelion = f.node = f.inclination = " ";
    f.magnitude = f.source = " ";
    TodayFields(today, f.epochYear, f.epochMonth, f.epochDay);
    TodayFields(today, f.perihelionYear, f.perihelionMonth, f.perihelionDay);
    f.equinox = "2000.0";
    f.slope = comet ? "10.0" : "0.15";
    return f;
  }
  OrbitType shown = elements;
  // An epoch of 0 counts as none: the perihelion time stands in, which makes the mean anomaly 0.
  if (shown.JDEpoch == 0.0) shown.JDEpoch = shown.Tp;
  f.name = shown.Name;
  f.shortName = shown.ShortName;
  DateFields(shown.JDEpoch, f.epochYear, f.epochMonth, f.epochDay);
  DateFields(shown.Tp, f.perihelionYear, f.perihelionMonth, f.perihelionDay);
  // A hyperbolic or parabolic orbit has no mean anomaly or semimajor axis to show.
  if (shown.e < 1.0) {
    f.meanAnomaly = FormatReal(MeanAnomalyAtEpoch(shown), 0, 5);
    f.semimajorAxis = FormatReal(shown.q / (1.0 - shown.e), 0, 7);
  } else {
    // No ellipse: the minor planet's fields stay to be filled in.
    f.meanAnomaly = f.semimajorAxis = " ";
  }
  f.perihelionDistance = FormatReal(shown.q, 0, 7);
  f.eccentricity = FormatReal(shown.e, 0, 8);
  f.argumentOfPerihelion = Angle(shown.w);
  f.node = Angle(shown.o);
  f.inclination = Angle(shown.i);
  f.equinox = FormatReal(shown.T0, 0, 1);
  f.magnitude = FormatReal(shown.m0, 0, 1);
  // A comet's k is shown with 1 decimal, a minor planet's G with 2 (0.15).
  f.slope = FormatReal(shown.kmag, 0, comet ? 1 : 2);
  f.source = shown.Source;
  return f;
}

std::optional<std::string> EntryProblem(bool comet, const ElementEntryFields& fields) {
  if (comet) {
    // A minor planet's q is derived as (1 - e) a, so a above 0 and e below 1 keep it positive.
    if (Number(fields.perihelionDistance) <= 0.0) return "Perihelion Distance must be above 0.";
  } else {
    if (Number(fields.semimajorAxis) <= 0.0) return "Semimajor Axis must be above 0.";
    if (Number(fields.eccentricity) >= 1.0) return "Eccentricity of a minor planet must be below 1.";
  }
  // The element file packs both magnitude figures into one number that cannot hold them all.
  return MagnitudeEntryProblem(comet, static_cast<float>(Number(fields.magnitude)),
                               static_cast<float>(Number(fields.slope)));
}

void ElementsFromEntry(bool comet, const ElementEntryFields& fields, OrbitType& elements) {
  elements.Valid = true;
  elements.Path.clear();
  elements.Comet = comet;
  elements.Name = Trim(fields.name);
  elements.ShortName = Trim(fields.shortName);
  AddBlanks(elements.ShortName, -static_cast<int>(kElementNameLength));
  elements.JDEpoch = JulianDateOfFields(fields.epochYear, fields.epochMonth, fields.epochDay);
  elements.e = Number(fields.eccentricity);
  if (comet) {
    elements.Tp = JulianDateOfFields(fields.perihelionYear, fields.perihelionMonth, fields.perihelionDay);
    elements.q = Number(fields.perihelionDistance);
  } else {
    const double meanAnomaly = Number(fields.meanAnomaly);  // degrees
    const double a = Number(fields.semimajorAxis);
    elements.q = (1.0 - elements.e) * a;
    const double n = MeanMotion(a) / kDegToRad;  // degrees per day
    // Inverse of MeanAnomalyAtEpoch: M = 90 with n = 0.25 degrees a day puts Tp 360 days before
    // the epoch.
    elements.Tp = elements.JDEpoch - meanAnomaly / n;
  }
  elements.w = Number(fields.argumentOfPerihelion) * kDegToRad;
  elements.o = Number(fields.node) * kDegToRad;
  elements.i = Number(fields.inclination) * kDegToRad;
  elements.T0 = static_cast<float>(Number(fields.equinox));
  elements.m0 = static_cast<float>(Number(fields.magnitude));
  elements.kmag = static_cast<float>(Number(fields.slope));
  elements.Source = Trim(fields.source);
  // Runs before InitVectors, so the vector constants come from the angles already referred to
  // J2000.
  if (elements.T0 != 2000.0f) elements.ChangeAequinox(EquinoxJulianDate(elements.T0), JD2000);
  elements.InitVectors();
}

std::optional<double> SemimajorAxisOfDailyMotion(const std::string& text) {
  const Conversion<double> n = ParseReal(text);  // degrees per day
  if (!n.ok() || n.value <= 0.0) return std::nullopt;
  // From n = kGauss / a^1.5 (radians per day), a = (kGauss / n)^(2/3): n = 0.9856 degrees a day
  // gives x near 1, so a near 1 AU.
  const double x = kGauss / (n.value * kDegToRad);
  return Pwr(x * x, 1.0 / 3.0);
}

}  // namespace qv
