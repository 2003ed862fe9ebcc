#include "orbit_fit/observation_files.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/text_utils.h"
#include "orbit_fit/ades_table.h"
#include "orbit_fit/observation_line.h"

namespace qv::orbit_fit {

ObservationFile ReadObservationFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ObservationFile file;
    file.error = "cannot read " + path;
    return file;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return ReadObservationLines(SplitLines(bytes.str()), path);
}

ObservationFile ReadObservationLines(const std::vector<std::string>& lines, const std::string& name) {
  ObservationFile file;
  if (IsAdesTable(lines)) {
    AdesRead read = ReadAdesTable(lines, name);
    file.observations = std::move(read.observations);
    for (const std::string& problem : read.problems) file.problems.push_back(name + ": " + problem);
    return file;
  }
  // The NET line of the header names the catalogue of the observations below it.
  std::string catalogue;
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string& line = lines[number - 1];
    if (const auto net = NetCatalogue(line)) catalogue = *net;
    ReadLine read = ReadObservationLine(line);
    const std::string where = name + ":" + std::to_string(number);
    if (read.kind == LineKind::kObservation) {
      read.observation.catalogue = catalogue;
      read.observation.source = where;
      file.observations.push_back(std::move(read.observation));
    } else if (read.kind != LineKind::kHeader) {
      file.problems.push_back(where + ": " + read.problem);
    }
  }
  return file;
}

namespace {

// The names that `namesOf` gives more than one other name (`kind`: "numbers" or
// "designations"): each said in `errors`, it and its other names put into `refused`.
void RefuseContradictions(const std::map<std::string, std::set<std::string>>& namesOf, const char* kind,
                          std::vector<std::string>& errors, std::set<std::string>& refused) {
  for (const auto& [name, others] : namesOf) {
    if (others.size() < 2) continue;
    std::string list;
    for (const std::string& other : others) list += (list.empty() ? "" : " and ") + other;
    errors.push_back("inconsistent designations: " + name + " is given the " + kind + " " + list);
    refused.insert(name);
    refused.insert(others.begin(), others.end());
  }
}

}  // namespace

ObjectGroups GroupByObject(const std::vector<Observation>& observations) {
  ObjectGroups groups;
  // Which number each provisional designation goes with, and the reverse.
  std::map<std::string, std::set<std::string>> numbersOf, provisionalsOf;
  for (const Observation& o : observations) {
    if (o.permId.empty() || o.provId.empty()) continue;
    numbersOf[o.provId].insert(o.permId);
    provisionalsOf[o.permId].insert(o.provId);
  }
  std::set<std::string> refused;
  RefuseContradictions(numbersOf, "numbers", groups.errors, refused);
  RefuseContradictions(provisionalsOf, "designations", groups.errors, refused);
  for (const Observation& o : observations) {
    if (refused.count(o.permId) || refused.count(o.provId)) continue;
    // A provisional designation known to go with a number joins the number's observations.
    std::string name = o.Name();
    if (o.permId.empty() && !o.provId.empty() && numbersOf.count(o.provId)) name = *numbersOf[o.provId].begin();
    groups.objects[name].push_back(o);
  }
  return groups;
}

}  // namespace qv::orbit_fit
