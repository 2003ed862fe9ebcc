/*
 * Builds the read-only summary of one set of orbital elements for a dialog: its title, width,
 * height and rows of text. The rows depend on two switches: the comet flag picks perihelion time
 * or mean anomaly and the name of the magnitude coefficient, and e < 1 adds the rows that need a
 * semimajor axis. The height starts from a fixed count for each orbit kind and grows by one when a
 * source row is put first.
 */
#include "ephem/element_summary.h"

#include <algorithm>

#include "core/shared_types.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/element_entry.h"
#include "ephem/table_fields.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Turns the period in days into years: a period of 1826.2 days shows as about 5.00 years.
constexpr double kDaysPerTropicalYear = 365.242198781;
constexpr int kWidth = 57;
constexpr int kCometWidth = 65;
constexpr int kEllipseHeight = 22;
constexpr int kOpenOrbitHeight = 17;

// "yyyy Mon. " and the day with its fraction in `width` characters with `decimals`.
std::string CalendarText(double jd, int width, int decimals) {
  float y = 0, m = 0;
  const double day = DateWithDayFraction(jd, y, m);
  return FormatInt(static_cast<std::int64_t>(y), 4) + " " + Month[static_cast<std::size_t>(m)] + " " +
         FormatReal(day, width, decimals);
}

std::string AngleRow(const std::string& label, double radians, float equinox) {
  return label + DegreesField(radians, 10, 5) + kDegreeSign + "  (" + FormatReal(equinox, 0, 1) + ")";
}

}  // namespace

ElementSummary SummarizeElements(const OrbitType& elements) {
  ElementSummary summary;
  const bool ellipse = elements.e < 1.0;
  summary.title = std::string("Orbital Elements of ") + (elements.Comet ? "comet " : "asteroid ") + elements.Name;
  // Wide enough for the source row, wrapped in its two dashes, with two columns to spare.
  summary.width = std::max(elements.Comet ? kCometWidth : kWidth, static_cast<int>(elements.Source.size()) + 4);
  // The ellipse has five rows more than an open orbit: semimajor axis, aphelion, a blank row, mean
  // daily motion and period.
  summary.height = ellipse ? kEllipseHeight : kOpenOrbitHeight;
  auto& rows = summary.rows;
  if (!elements.Source.empty()) {
    rows.push_back("-" + elements.Source + "-");
    summary.centredFirst = true;
    ++summary.height;
  }

  OrbitType shown = elements;
  // An epoch of 0 is shown as the perihelion time; only the copy changes, not the caller's
  // elements.
  if (shown.JDEpoch == 0.0) shown.JDEpoch = shown.Tp;
  rows.push_back("");
  rows.push_back("Epoch:            " + CalendarText(shown.JDEpoch, 4, 1) + " TT" +
                 (elements.Comet ? "    " : "") + " = JDT " + FormatReal(shown.JDEpoch, 0, 1));
  rows.push_back("");
  if (elements.Comet) {
    rows.push_back("Perihelion Time:  " + CalendarText(shown.Tp, 8, 5) + " TT = JDT " +
                   FormatReal(shown.Tp, 0, 5));
  } else {
    // An open orbit has no mean anomaly here and shows 0.
    rows.push_back("Mean Anomaly:   " + FormatReal(ellipse ? MeanAnomalyAtEpoch(shown) : 0.0, 20, 5) + kDegreeSign);
  }

  // For example, q = 2 AU and e = 0.5 give a = 4 AU and an aphelion distance of 2a - q = 6 AU.
  const double a = ellipse ? elements.q / (1.0 - elements.e) : 0.0;
  rows.push_back("");
  rows.push_back("Eccentricity:   " + FormatReal(elements.e, 22, 7));
  rows.push_back("Perihelion Distance:   " + FormatReal(elements.q, 15, 7) + " A.U.");
  if (ellipse) {
    rows.push_back("Semimajor Axis:      " + FormatReal(a, 17, 7) + " A.U.");
    rows.push_back("Aphelion Distance:   " + FormatReal(2.0 * a - elements.q, 17, 7) + " A.U.");
  }
  rows.push_back("");

  rows.push_back(AngleRow("Argument of Perihelion:   ", elements.w, elements.T0));
  rows.push_back(AngleRow("Longitude of asc. Node:   ", elements.o, elements.T0));
  rows.push_back(AngleRow("Inclination:              ", elements.i, elements.T0));
  if (ellipse) {
    const double n = MeanMotion(a);  // radians per day
    rows.push_back("");
    rows.push_back("Mean daily Motion:   " + FormatReal(n / kDegToRad, 15, 5) + kDegreeSign + "/d");
    rows.push_back("Orbital Period:   " + FormatReal(kTwoPi / n / kDaysPerTropicalYear, 15, 2) + "   years");
  }
  rows.push_back("");

  rows.push_back("Absolute Magnitude:        " + FormatReal(elements.m0, 5, 1) + " mag ");
  rows.push_back(std::string(elements.Comet ? "Magnitude Coefficient:      " : "Slope Factor:               ") +
                 FormatReal(elements.kmag, 5, 2));
  return summary;
}

}  // namespace qv
