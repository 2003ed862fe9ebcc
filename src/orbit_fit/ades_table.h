// Reading the observations of an ADES file in its pipe-separated form (PSV): lines starting
// with "#" or "!" are header blocks, the first line of fields separated by "|" names the
// columns, each further one is an observation. Columns may come in any order and be padded
// with blanks; permID, provID or trkSub name the object, stn, obsTime (ISO 8601, UTC), ra and
// dec (degrees) are required; rmsRA (times cos dec), rmsDec (arcseconds) and astCat are used
// when present.
#pragma once

#include <string>
#include <vector>

#include "orbit_fit/observation.h"

namespace qv::orbit_fit {

struct AdesRead {
  std::vector<Observation> observations;
  std::vector<std::string> problems;  // one per refused line: "line 12: ra not readable"
};

// Reads the lines of a PSV file; `fileName` goes into each observation's source.
AdesRead ReadAdesTable(const std::vector<std::string>& lines, const std::string& fileName);

// Whether the lines look like a PSV file: a column line naming obsTime among fields
// separated by "|".
bool IsAdesTable(const std::vector<std::string>& lines);

// The Julian Date (UTC) of an ADES obsTime ("2026-11-14T22:00:30.123Z"); NaN when it is none.
double AdesTimeJd(const std::string& text);

}  // namespace qv::orbit_fit
