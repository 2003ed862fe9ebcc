/*
 * Turns a fitted orbit into the text lines of its report: the observations with residuals and
 * outlier flags, the elements with their 3-sigma ranges, H, G and the NEO score, and an ephemeris
 * with uncertainty ellipses. Every line is built by Format, and every date, right ascension and
 * declination goes through DayText, RaText and DecText, which share the rounding of Sexagesimal.
 * The table functions keep no state and can be called in any order. ResidualLines pairs
 * observations and residuals by position, so both lists must be in the same order.
 */
#include "orbit_fit/orbit_report.h"

#include <cmath>
#include <cstdio>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "orbit_fit/least_squares.h"
#include "orbit_fit/population_model.h"

namespace qv::orbit_fit {

namespace {

// Lines longer than 255 characters are cut short by snprintf, which still ends the buffer with a
// terminator.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Sexagesimal with `decimals` decimals of the seconds, carried so that 59.995 becomes the next
// minute.
std::string Sexagesimal(double value, int decimals, bool sign) {
  // Rounds once, to whole units of the last decimal, and splits that integer, so the carry reaches
  // minutes and degrees: 1.9999999 with two decimals gives a total of 720000, whole 2, minutes 0
  // and seconds 0.00, printed as 02 00 00.00.
  const double scale = std::pow(10.0, decimals);
  const long long total = std::llround(std::fabs(value) * 3600.0 * scale);
  const long long whole = total / static_cast<long long>(3600.0 * scale);
  const long long minutes = total / static_cast<long long>(60.0 * scale) % 60;
  const double seconds = static_cast<double>(total % static_cast<long long>(60.0 * scale)) / scale;
  std::string text = sign ? (value < 0.0 ? "-" : "+") : "";
  // A width of decimals + 3 keeps two digits before the point, so 5.3 seconds with two decimals
  // prints as 05.30.
  return text + Format("%02lld %02lld %0*.*f", whole, minutes, decimals + 3, decimals, seconds);
}

}  // namespace

std::string DayText(double jd) {
  float year = 0, month = 0;
  // Half of the last shown unit is added before the conversion and the day is floored after it, so
  // rounding to 0.00001 day carries into the next date: a day of 14.999997 becomes 15.000002 and
  // prints as 15.00000.
  double day = DateWithDayFraction(jd + 0.5e-5, year, month);
  day = std::floor(day * 1e5) / 1e5;
  return Format("%04d %02d %08.5f", static_cast<int>(year), static_cast<int>(month), day);
}

std::string RaText(double ra) {
  // Adding 24 before fmod maps angles down to -24 hours into 0..24.
  const double hours = std::fmod(ra / kDegToRad / 15.0 + 24.0, 24.0);
  std::string text = Sexagesimal(hours, 2, false);
  // Rounding can turn a value just below 24 hours, such as 23.9999999, into 24 00 00.00; that
  // prefix is replaced with 00.
  return text.rfind("24", 0) == 0 ? "00" + text.substr(2) : text;
}

// The sign comes from the unrounded value, so a tiny negative declination prints as -00 00 00.0.
std::string DecText(double dec) { return Sexagesimal(dec / kDegToRad, 1, true); }

std::vector<std::string> ResidualLines(const OrbitSolution& solution, const std::vector<PreparedObservation>& observations) {
  std::vector<std::string> lines;
  lines.push_back("Date (UTC)        Obs  RA (J2000)   Dec (J2000)   dRA\"   dDec\"  sigma\"  flag");
  int used = 0;
  for (std::size_t k = 0; k < observations.size() && k < solution.residuals.size(); ++k) {
    const Observation& o = observations[k].observation;
    const ObservationResidual& r = solution.residuals[k];
    used += !r.rejected;
    lines.push_back(Format("%s  %-3s  %s  %s  %+6.2f  %+6.2f  %5.2f   %s", DayText(o.jdUtc).c_str(), o.station.c_str(),
                           RaText(o.ra).c_str(), DecText(o.dec).c_str(), r.dRa_arcsec, r.dDec_arcsec,
                           observations[k].sigmaRA_arcsec, r.rejected ? "X outlier" : ""));
  }
  // The threshold is quoted with the first observation's RA sigma, so the list must hold at least
  // one observation.
  lines.push_back(Format("Outliers: rejected beyond %.1f sigma of each observation's uncertainty (%.2f\" at %.2f\"); "
                         "%d of %zu used.",
                         kRejectionSigmas, kRejectionSigmas * observations.front().sigmaRA_arcsec,
                         observations.front().sigmaRA_arcsec, used, observations.size()));
  // The chi-square per degree of freedom is added only for a least-squares solution and left off
  // for a ranging one.
  lines.push_back(Format("rms of the residuals %.2f\"", solution.rms_arcsec) +
                  (solution.method == OrbitMethod::kLeastSquares
                       ? Format(", chi-square per degree of freedom %.2f", solution.fit.chiSquarePerDegree)
                       : std::string()));
  return lines;
}

std::vector<std::string> ElementLines(const OrbitSolution& solution, const OrbitType& elements) {
  std::vector<std::string> lines;
  const char* method = solution.method == OrbitMethod::kLeastSquares
                           ? "least squares of all six elements (two-body, light time, topocentric)"
                           : "systematic ranging of one night's tracklet: the most probable orbit";
  lines.push_back(Format("Orbit from %d night%s over %.2f days: %s", solution.nights, solution.nights == 1 ? "" : "s",
                         solution.arcDays, method));
  // The first ten characters of DayText are the calendar date without the day fraction, such as
  // 2026 11 14.
  lines.push_back("Elements: ecliptic and equinox J2000.0, epoch " + DayText(elements.JDEpoch).substr(0, 10) +
                  " TT, with their 3-sigma ranges");
  const std::array<ElementRange, 6> ranges = ElementRanges(solution);
  auto degrees = [](double radians) { return radians / kDegToRad; };
  // The semimajor axis exists only for a bound orbit: q 2.0 and e 0.2 give a 2.5. Otherwise a is
  // HUGE_VAL and the a line is skipped.
  const double a = elements.e < 1.0 ? elements.q / (1.0 - elements.e) : HUGE_VAL;
  lines.push_back(Format("  q  %12.7f AU     %12.7f .. %.7f", elements.q, ranges[0].low, ranges[0].high));
  if (std::isfinite(a)) lines.push_back(Format("  a  %12.7f AU", a));
  lines.push_back(Format("  e  %12.7f        %12.7f .. %.7f", elements.e, ranges[1].low, ranges[1].high));
  lines.push_back(Format("  i  %12.5f deg    %12.5f .. %.5f", degrees(elements.i), degrees(ranges[2].low),
                         degrees(ranges[2].high)));
  lines.push_back(Format("  Node %10.5f deg  %12.5f .. %.5f", degrees(elements.o), degrees(ranges[3].low),
                         degrees(ranges[3].high)));
  lines.push_back(Format("  Peri %10.5f deg  %12.5f .. %.5f", degrees(elements.w), degrees(ranges[4].low),
                         degrees(ranges[4].high)));
  // The range of the time of perihelion is shown as offsets in days from its value.
  lines.push_back(Format("  Tp   %s TT  %+.4f .. %+.4f days", DayText(elements.Tp).c_str(), ranges[5].low - ranges[5].value,
                         ranges[5].high - ranges[5].value));
  lines.push_back(Format("  H  %5.1f  G %4.2f", elements.m0, elements.kmag));
  lines.push_back(Format("NEO score %.0f: the share (0-100) of the plausible orbits with q < %.1f AU, each weighted by "
                         "the population model (main belt : Hungaria : Trojans : Hildas : NEOs = 1000 : 10 : 10 : 3 : 5)",
                         solution.neoScore, kNeoPerihelion));
  return lines;
}

std::vector<std::string> EphemerisLines(const std::vector<EphemerisLine>& ephemeris, const std::string& station) {
  std::vector<std::string> lines;
  lines.push_back("Ephemeris from " + station + " with the 3-sigma uncertainty ellipse:");
  lines.push_back("Date (UTC)        RA (J2000)   Dec (J2000)    Delta      r    major\"   minor\"  PA");
  for (const EphemerisLine& line : ephemeris) {
    const PredictedPosition& p = line.position;
    lines.push_back(Format("%s  %s  %s  %7.4f %7.4f  %8.1f  %8.1f  %3.0f", DayText(line.jdUtc).c_str(),
                           RaText(p.ra).c_str(), DecText(p.dec).c_str(), p.distance, p.sunDistance, p.majorAxis_arcsec,
                           p.minorAxis_arcsec, p.positionAngle_deg));
  }
  return lines;
}

}  // namespace qv::orbit_fit
