// A check of ADES.PSV against the rules of the centre's submission schema (version 2022) for
// what this program writes: the version line, the header blocks the schema requires with
// their required keywords, the table's columns in the schema's order and each value in its
// allowed form. Every test that writes ADES.PSV runs its file through here, so a file the
// centre would reject fails the test that made it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "platform/host/files.h"

namespace qv::testing {

using AdesRowValues = std::map<std::string, std::string>;

struct AdesPsvCheck {
  std::vector<std::string> faults;  // empty for a valid file
  std::vector<AdesRowValues> rows;  // the observations, column -> value (absent ones left out)
};

namespace ades_rules {

struct Block {
  std::set<std::string> keywords;
  std::set<std::string> required;
  bool optional = false;
};

inline const std::map<std::string, Block>& Blocks() {
  static const std::map<std::string, Block> blocks = {
      {"observatory", {{"mpcCode", "name"}, {"mpcCode"}}},
      {"submitter", {{"name", "institution"}, {"name"}}},
      {"observers", {{"name"}, {"name"}}},
      {"measurers", {{"name"}, {"name"}}},
      {"telescope", {{"name", "design", "aperture", "detector", "fRatio"}, {"name", "design", "aperture", "detector"}}},
      {"comment", {{"line"}, {"line"}, true}},
  };
  return blocks;
}

// The forms of the keyword values that have one.
inline const std::map<std::string, std::regex>& KeywordForms() {
  static const std::map<std::string, std::regex> forms = {
      {"mpcCode", std::regex(R"([A-Z0-9]{3,4})")},
      {"aperture", std::regex(R"(\d+(\.\d+)?)")},
      {"detector", std::regex("CCD|CMO")},
      {"fRatio", std::regex(R"(\d+(\.\d+)?)")},
  };
  return forms;
}

inline const std::vector<std::string>& ColumnOrder() {
  static const std::vector<std::string> order = {"permID", "provID", "trkSub", "mode",   "stn",     "obsTime",
                                                 "ra",     "dec",    "rmsRA",  "rmsDec", "astCat",  "mag",
                                                 "rmsMag", "band",   "photCat", "logSNR", "seeing", "exp",
                                                 "rmsFit", "nStars", "notes",  "remarks"};
  return order;
}

inline const std::map<std::string, std::regex>& ValueForms() {
  static const std::string positive = R"((\d+(\.\d*)?|\.\d+))";
  static const std::map<std::string, std::regex> forms = {
      // Comet fragments ("73P-A", "C/2025 K1-B"), interstellar objects ("3I") and survey
      // designations ("2040 P-L") are the MPC's forms as well (shared/data/mpcorb/README.md).
      {"permID", std::regex(R"([1-9]\d*|[1-9]\d*[PDI](-[A-Z])?)")},
      {"provID", std::regex(R"(\d{4} [A-Z]{2}\d*|[1-9]\d{0,3} (P-L|T-[123])|)"
                            R"([CPDXAI]/\d{4} [A-Z]{1,2}\d+(-[A-Z])?)")},
      {"trkSub", std::regex(R"([A-Za-z0-9_-]{1,8})")},
      {"mode", std::regex("CCD|CMO")},
      {"stn", std::regex(R"([A-Z0-9]{3,4})")},
      {"obsTime", std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,6})?Z)")},
      {"ra", std::regex(R"(\d{1,3}(\.\d{1,9})?)")},
      {"dec", std::regex(R"([+-]?\d{1,2}(\.\d{1,9})?)")},
      {"rmsRA", std::regex(positive)},
      {"rmsDec", std::regex(positive)},
      {"astCat", std::regex(R"([A-Za-z0-9._]{1,8})")},
      {"mag", std::regex(R"(-?\d{1,2}(\.\d+)?)")},
      {"rmsMag", std::regex(positive)},
      {"band", std::regex(R"([A-Za-z0-9]{1,3})")},
      {"photCat", std::regex(R"([A-Za-z0-9._]{1,8})")},
      {"logSNR", std::regex(R"(-?\d+(\.\d+)?)")},
      {"seeing", std::regex(positive)},
      {"exp", std::regex(positive)},
      {"rmsFit", std::regex(positive)},
      {"nStars", std::regex(R"(\d+)")},
      {"notes", std::regex(R"([A-Za-z0-9]{1,6})")},
      {"remarks", std::regex(R"([^|]{1,100})")},
  };
  return forms;
}

// The most characters a value may have where the schema bounds it.
inline std::optional<std::size_t> MostCharacters(const std::string& column) {
  if (column == "rmsRA" || column == "rmsDec" || column == "mag") return 7;
  if (column == "rmsMag") return 6;
  return std::nullopt;
}

inline std::vector<std::string> Values(const std::string& line) {
  std::vector<std::string> values;
  std::size_t start = 0;
  for (;;) {
    const auto bar = line.find('|', start);
    values.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) return values;
    start = bar + 1;
  }
}

inline void CheckRow(const AdesRowValues& row, const std::string& line, std::vector<std::string>& faults) {
  auto fault = [&](const std::string& what) { faults.push_back(what + ": " + line); };
  if (row.count("permID") + row.count("provID") + row.count("trkSub") != 1)
    fault("not exactly one of permID, provID, trkSub");
  for (const char* required : {"mode", "stn", "obsTime", "ra", "dec", "astCat"})
    if (!row.count(required)) fault(std::string("no ") + required);
  if (row.count("mag") && !(row.count("band") && row.count("photCat"))) fault("mag without band and photCat");
  const auto number = [&](const char* column) { return std::stod(row.at(column)); };
  if (row.count("ra") && number("ra") >= 360.0) fault("ra beyond 360");
  if (row.count("dec") && std::abs(number("dec")) > 90.0) fault("dec beyond 90");
  if (row.count("mag") && (number("mag") < -5.0 || number("mag") > 35.0)) fault("mag out of -5..35");
  for (const char* positive : {"rmsRA", "rmsDec", "rmsMag"})
    if (row.count(positive) && !(number(positive) > 0.0)) fault(std::string(positive) + " not positive");
}

}  // namespace ades_rules

// The faults of the lines of an ADES.PSV file and the rows of its table.
inline AdesPsvCheck CheckAdesPsv(const std::vector<std::string>& lines) {
  using namespace ades_rules;
  AdesPsvCheck check;
  auto fault = [&](const std::string& what) { check.faults.push_back(what); };
  if (lines.empty() || lines[0] != "# version=2022") fault("the first line is not # version=2022");
  std::map<std::string, std::multiset<std::string>> seen;  // block -> keywords given
  std::string block;
  std::vector<std::string> columns;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (!columns.empty()) {
      const std::vector<std::string> values = Values(line);
      if (values.size() != columns.size()) {
        fault("a row of " + std::to_string(values.size()) + " values under " + std::to_string(columns.size()) +
              " columns: " + line);
        continue;
      }
      AdesRowValues row;
      const std::size_t faultsBefore = check.faults.size();
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].empty()) continue;
        row[columns[i]] = values[i];
        if (!std::regex_match(values[i], ValueForms().at(columns[i])))
          fault(columns[i] + " '" + values[i] + "' is not of its form");
        const auto most = MostCharacters(columns[i]);
        if (most && values[i].size() > *most) fault(columns[i] + " '" + values[i] + "' too long");
      }
      // The numbers are read only when every value has its form.
      if (check.faults.size() == faultsBefore) CheckRow(row, line, check.faults);
      check.rows.push_back(row);
    } else if (line.rfind("# ", 0) == 0) {
      block = line.substr(2);
      if (!Blocks().count(block)) fault("unknown block: " + line);
      if (seen.count(block)) fault("block given twice: " + line);
      seen[block];
    } else if (line.rfind("! ", 0) == 0) {
      const auto blank = line.find(' ', 2);
      const std::string keyword = line.substr(2, blank == std::string::npos ? std::string::npos : blank - 2);
      const std::string value = blank == std::string::npos ? "" : Trim(line.substr(blank + 1));
      if (!Blocks().count(block) || !Blocks().at(block).keywords.count(keyword)) {
        fault("keyword outside its block: " + line);
        continue;
      }
      if (value.empty()) fault("keyword without a value: " + line);
      // The bar separates the values of the table: no header value may hold one.
      if (value.find('|') != std::string::npos) fault("a '|' in a header value: " + line);
      const auto form = KeywordForms().find(keyword);
      if (form != KeywordForms().end() && !std::regex_match(value, form->second)) fault("value not of its form: " + line);
      seen[block].insert(keyword);
    } else {
      for (const std::string& name : Values(line)) {
        const auto& order = ColumnOrder();
        const auto at = std::find(order.begin(), order.end(), name);
        if (at == order.end()) fault("unknown column: " + name);
        if (at != order.end() && !columns.empty() &&
            at <= std::find(order.begin(), order.end(), columns.back()))
          fault("column out of order: " + name);
        columns.push_back(name);
      }
    }
  }
  for (const auto& [name, rules] : Blocks()) {
    if (!seen.count(name)) {
      if (!rules.optional) fault("no # " + name + " block");
      continue;
    }
    for (const std::string& keyword : rules.required)
      if (!seen[name].count(keyword)) fault("# " + name + " without ! " + keyword);
  }
  if (columns.empty()) fault("no table");
  return check;
}

// The same for a file (lines ended by CR LF or LF); a missing file is a fault.
inline AdesPsvCheck CheckAdesPsvFile(const std::string& path) {
  const std::optional<std::string> contents = ReadWholeFile(path);
  if (!contents) return {{"cannot read " + path}, {}};
  return CheckAdesPsv(SplitLines(*contents));
}

}  // namespace qv::testing
