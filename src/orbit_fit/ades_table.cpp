/*
 * Reads observation tables whose fields are split by "|": IsAdesTable accepts lines whose first
 * non-header line names an obsTime column, and ReadAdesTable maps each such column line to field
 * positions, then turns each later data row into an Observation or into a problem naming its line.
 * Times are read by AdesTimeJd into Julian dates; ra and dec, in degrees, are checked and turned
 * into radians. Blank lines and lines starting with "#" or "!" are skipped throughout.
 */
#include "orbit_fit/ades_table.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "core/text_utils.h"
#include "ephem/calendar.h"
#include "ephem/constants.h"

namespace qv::orbit_fit {

namespace {

// Splits at every "|" and trims each piece: "a||b" gives three fields with an empty middle one,
// and a line without "|" gives a single field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    fields.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // A carriage return left at the end of the last field is dropped.
  if (!fields.empty() && !fields.back().empty() && fields.back().back() == '\r') fields.back().pop_back();
  return fields;
}

// from_chars takes no leading "+", so one is skipped first; the whole text must be read, so "1.5x"
// and "" give nullopt, as do infinities and NaN.
std::optional<double> Number(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsHeaderLine(const std::string& line) {
  const std::string trimmed = Trim(line);
  return trimmed.empty() || trimmed[0] == '#' || trimmed[0] == '!';
}

// Any field exactly "obsTime" marks the line as naming the columns.
bool IsColumnLine(const std::string& line) {
  for (const std::string& field : Fields(line)) {
    if (field == "obsTime") return true;
  }
  return false;
}

// A whole number of exactly `digits` digits at `text[at]`.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t digits) {
  // A text too short for all the digits, or any non-digit among them, gives nullopt; no sign is
  // taken.
  if (text.size() < at + digits) return std::nullopt;
  int value = 0;
  for (std::size_t k = at; k < at + digits; ++k) {
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

}  // namespace

double AdesTimeJd(const std::string& text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // yyyy-mm-ddThh:mm:ss[.sss]Z
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
  if (!year || !month || !day || !hour || !minute || text.size() < 20 || text[4] != '-' ||
      text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text.back() != 'Z') {
    return kNaN;
  }
  // The seconds run from offset 17 up to, but not including, the final "Z": for a text ending in
  // ":05.25Z" this reads "05.25".
  const std::optional<double> second = Number(text.substr(17, text.size() - 18));
  if (!second || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
      *second < 0.0 || *second >= 61.0) {
    return kNaN;
  }
  // Seconds join the minutes as a fraction: 30 minutes and 15 seconds pass 30.25.
  return JulianDate(*year, *month, *day, *hour, *minute + *second / 60.0);
}

// Only the first line that is not a header line decides; a file of header lines only is not a
// table.
bool IsAdesTable(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (IsHeaderLine(line)) continue;
    return line.find('|') != std::string::npos && IsColumnLine(line);
  }
  return false;
}

AdesRead ReadAdesTable(const std::vector<std::string>& lines, const std::string& fileName) {
  AdesRead read;
  std::map<std::string, std::size_t> column;
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string& line = lines[number - 1];
    if (IsHeaderLine(line)) continue;
    const std::vector<std::string> fields = Fields(line);
    const std::string where = "line " + std::to_string(number);
    if (IsColumnLine(line)) {
      // A new column line replaces the previous mapping, so the rows after it are read by the new
      // layout.
      column.clear();
      for (std::size_t k = 0; k < fields.size(); ++k) column[fields[k]] = k;
      continue;
    }
    // Rows seen before any column line cannot be mapped and are reported.
    if (column.empty()) {
      read.problems.push_back(where + ": a row before the line that names the columns");
      continue;
    }
    auto field = [&](const char* name) -> std::string {
      const auto found = column.find(name);
      return found == column.end() || found->second >= fields.size() ? std::string() : fields[found->second];
    };
    // A row must have as many fields as the mapping has columns; a row of any other length is
    // reported and skipped.
    if (fields.size() != column.size()) {
      read.problems.push_back(where + ": " + std::to_string(fields.size()) + " fields where the table has " +
                              std::to_string(column.size()));
      continue;
    }
    Observation observation;
    observation.permId = field("permID");
    observation.provId = field("provID");
    observation.trkSub = field("trkSub");
    observation.station = field("stn");
    observation.catalogue = field("astCat");
    observation.source = fileName + ":" + std::to_string(number);
    observation.jdUtc = AdesTimeJd(field("obsTime"));
    const std::optional<double> ra = Number(field("ra")), dec = Number(field("dec"));
    // Only the first failing check is reported for a row, and a failing row adds no observation.
    if (observation.Name().empty()) {
      read.problems.push_back(where + ": no permID, provID or trkSub names the object");
    } else if (observation.station.size() != 3) {
      read.problems.push_back(where + ": stn is not an observatory code");
    } else if (!std::isfinite(observation.jdUtc)) {
      read.problems.push_back(where + ": obsTime not readable");
    } else if (!ra || *ra < 0.0 || *ra >= 360.0 || !dec || std::fabs(*dec) > 90.0) {
      read.problems.push_back(where + ": ra or dec not readable");
    } else {
      observation.ra = *ra * kDegToRad;
      observation.dec = *dec * kDegToRad;
      // An uncertainty that is not a positive number is left to the catalogue's default.
      const std::optional<double> rmsRA = Number(field("rmsRA")), rmsDec = Number(field("rmsDec"));
      // Both uncertainties must be positive, or neither is set.
      if (rmsRA && rmsDec && *rmsRA > 0.0 && *rmsDec > 0.0) {
        observation.rmsRA_arcsec = *rmsRA;
        observation.rmsDec_arcsec = *rmsDec;
      }
      // A readable mag is kept; otherwise mag stays as Observation sets it.
      if (const std::optional<double> mag = Number(field("mag"))) observation.mag = *mag;
      read.observations.push_back(std::move(observation));
    }
  }
  return read;
}

}  // namespace qv::orbit_fit
