// The observations of the files a user names: 80-column reports (REPORT.TXT aside: CREPORT.TXT,
// the MPC's own files) and ADES PSV tables, told apart by their content, and grouped by the
// object they name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "orbit_fit/observation.h"

namespace qv::orbit_fit {

struct ObservationFile {
  std::vector<Observation> observations;
  std::vector<std::string> problems;  // lines that were not read, each with file, line, cause
  std::string error;                  // the file could not be read at all
};

// Reads the observations of the file at `path`.
ObservationFile ReadObservationFile(const std::string& path);

// The observations of `lines` (a file's contents) as read from a file named `name`.
ObservationFile ReadObservationLines(const std::vector<std::string>& lines, const std::string& name);

struct ObjectGroups {
  // The observations of each object, by the name it goes by (Observation::Name); an object
  // named by its number in some lines and by its provisional designation in others is one.
  std::map<std::string, std::vector<Observation>> objects;
  std::vector<std::string> errors;  // names that contradict each other, in words
};

// Groups `observations` by object. A provisional designation given with two different
// numbers, or a number with two provisional designations, is an inconsistency: the objects
// concerned are named in `errors` and left out.
ObjectGroups GroupByObject(const std::vector<Observation>& observations);

}  // namespace qv::orbit_fit
