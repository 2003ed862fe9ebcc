/*
 * Writes one orbit as a fixed-column MPCORB-style line, or nothing when the name cannot be packed
 * or the orbit is not an ellipse referred to 2000.0. PackedName fills columns 1-7, the elements
 * are converted to degrees and the mean anomaly, and Put overwrites each field in place on a line
 * of blanks, which is trimmed at the end.
 */
#include "orbit_fit/mpcorb_line.h"

#include <cmath>
#include <cstdio>

#include "ephem/constants.h"
#include "ephem/orbit_position.h"
#include "ephem/orbits/designation.h"
#include "ephem/orbits/orbit_lines.h"
#include "ephem/orbits/packed_designation.h"

namespace qv::orbit_fit {

namespace {

constexpr std::size_t kLineLength = 202;
constexpr std::size_t kPackedColumns = 7;

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Column is 1-based; the text overwrites exactly its own length, so the line keeps its length.
void Put(std::string& line, std::size_t column, const std::string& text) { line.replace(column - 1, text.size(), text); }

// Folds an angle into 0..360 degrees: -30 degrees gives 330.
double Degrees360(double radians) {
  const double degrees = std::fmod(radians / kDegToRad, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Columns 1-7: the packed number or provisional designation, else the name itself.
std::optional<std::string> PackedName(const std::string& name) {
  // A number packs before a provisional designation; a comet's designation falls through to the
  // plain-name rule below.
  if (const auto designation = orbits::ReadDesignation(name); designation && !designation->IsComet()) {
    if (designation->number != 0) return orbits::PackNumber(designation->number);
    return orbits::PackProvisional(designation->provisional);
  }
  if (name.empty() || name.size() > kPackedColumns || name.find(' ') != std::string::npos) return std::nullopt;
  return name;
}

}  // namespace

std::optional<std::string> MinorPlanetOrbitLine(const OrbitType& elements, const std::string& name, double h, double g,
                                                int observations, double arcDays, double rms_arcsec) {
  const std::optional<std::string> packed = PackedName(name);
  // Only an ellipse whose elements are referred to 2000.0 can be written.
  if (!packed || !(elements.e < 1.0) || elements.T0 != 2000.0f) return std::nullopt;
  // Semimajor axis from perihelion distance: q = 1.5, e = 0.25 gives a = 2.
  const double a = elements.q / (1.0 - elements.e);
  // Kepler's third law: a = 4 AU gives a quarter of the Gaussian rate divided by two, k/8.
  const double motion = kGaussDegreesPerDay / (a * std::sqrt(a));  // degrees per day
  double meanAnomaly = std::fmod(motion * (elements.JDEpoch - elements.Tp), 360.0);
  // An epoch before perihelion gives a negative remainder: -25 becomes 335.
  if (meanAnomaly < 0.0) meanAnomaly += 360.0;
  std::string line(kLineLength, ' ');
  Put(line, 1, *packed);
  if (std::isfinite(h)) Put(line, 9, Format("%5.2f", h));
  Put(line, 15, Format("%5.2f", g));
  Put(line, 21, orbits::PackedDate(elements.JDEpoch));
  Put(line, 27, Format("%9.5f", meanAnomaly));
  Put(line, 38, Format("%9.5f", Degrees360(elements.w)));
  Put(line, 49, Format("%9.5f", Degrees360(elements.o)));
  Put(line, 60, Format("%9.5f", elements.i / kDegToRad));
  Put(line, 71, Format("%9.7f", elements.e));
  Put(line, 81, Format("%11.8f", motion));
  Put(line, 93, Format("%11.7f", a));
  // Columns 118-126: observations used; 128-136 the arc in days; 138-141 the rms.
  Put(line, 118, Format("%5.0f", observations));
  // An arc shorter than a day is still written as 1.
  Put(line, 128, Format("%4.0f days", std::max(arcDays, 1.0)));
  // Capped so the residual stays in four columns: 12.3 becomes 9.99.
  Put(line, 138, Format("%4.2f", std::fmin(rms_arcsec, 9.99)));
  Put(line, 162, "0000");
  Put(line, 167, name.substr(0, 28));
  // The line ends after the name.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace qv::orbit_fit
