// The lines of the result table of a measurement: the dialog shows them, the log file
// repeats them.
#pragma once

#include <string>
#include <vector>

#include "measurement/measurement_reduction.h"
#include "reduction/objects_info.h"

namespace qv {

struct ResultTable {
  std::vector<std::string> header;   // three lines: column titles, units, a rule
  std::vector<std::string> entries;  // entry 0 (the centre), the reference stars, the object
  std::vector<std::string> means;    // mean residuals: dα, dδ and, with photometry, dmag
};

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
