// The lines of the result table of a measurement: the dialog shows them, the log file
// repeats them.
#pragma once

#include <string>
#include <vector>

#include "observation/measurement_reduction.h"
#include "reduction/objects_info.h"

namespace qv {

struct ResultTable {
  std::vector<std::string> header;   // three lines: column titles, units, a rule
  std::vector<std::string> entries;  // entry 0 (the centre), the reference stars, the object
  std::vector<std::string> means;    // mean residuals: dα, dδ and, with photometry, dmag
};

// One line of the table: a reference star, the centre or the object.
struct ResultEntry {
  std::string number;        // one character: the star's number, blank for others
  std::string name;          // designation or the object's name
  double ra_hours = 0, de_deg = 0;
  bool residual = false;     // residuals are shown
  bool used = true;          // in the fit: residuals without parentheses
  double dRa = 0, dDe = 0;   // arcseconds
  bool magnitude = false;    // the magnitude is shown (photometry tables)
  double mag = 0;
  bool dmag = false;         // the magnitude residual is shown
  bool magUsed = true;
  double dmagValue = 0;
  double x = 0, y = 0;       // pixels, shown without photometry
};

// The three header lines of a table with or without photometry.
std::vector<std::string> ResultHeader(bool photometry);
// The line of `entry`; with `extraDigit` one more decimal in right ascension and declination.
std::string ResultLine(const ResultEntry& entry, bool photometry, bool extraDigit);
// The mean residual lines.
std::vector<std::string> ResultMeans(double meanDRa, double meanDDe, bool photometry, double meanDmag);

// Title of the result dialog: "Position: " and the date string of the image.
std::string ResultTitle(const ImageDateTime& date);

// The table of `table` after ReduceMeasurement gave `summary`; `objectName` heads the
// object's line; with `extraDigit` one more decimal in right ascension and declination.
ResultTable BuildResultTable(const ObjectsInfoType& table, const ReductionSummary& summary,
                             const std::string& objectName, bool extraDigit);

// "+" or "-" and |value| with `decimals` places; a value that rounds to 0 is "+0.0", never
// "-0.0".
std::string SignedDecimal(double value, int decimals);

// Right ascension (hours) as "hh mm ss.ss" and declination (degrees) as "+dd mm ss.s", the
// seconds with `decimals` places.
std::string RaText(double ra_hours, int decimals);
std::string DeText(double de_deg, int decimals);

}  // namespace qv
