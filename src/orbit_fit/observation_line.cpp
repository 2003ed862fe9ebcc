/*
 * Turns one 80-column report line into an Observation or a reason it cannot be used.
 * ReadObservationLine checks in a fixed order (header or blank, length, the kind in column 15,
 * names, date, right ascension, declination, station, magnitude) and returns at the first failure
 * through Unreadable. The helpers work on string_views of the line, with columns counted from 1.
 * NetCatalogue is separate: the file reader keeps the catalogue it returns and stamps it on the
 * observations that follow.
 */
#include "orbit_fit/observation_line.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "ephem/calendar.h"
#include "ephem/constants.h"
#include "ephem/orbits/designation.h"

namespace qv::orbit_fit {

namespace {

constexpr std::size_t kLineLength = 80;

// The keywords of the header lines that may precede the observations.
constexpr std::array<std::string_view, 13> kHeaderKeywords = {
    "COD", "CON", "OBS", "MEA", "TEL", "NET", "ACK", "AC2", "COM", "NUM", "BND", "PHO", "RUN"};

// Inclusive 1-based columns, cut short by a short line: "ABC" with columns 2-5 gives "BC", with
// 4-5 nothing.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, std::min(line.size(), last) - (first - 1));
}

// A trailing carriage return is removed as well as blanks and tabs.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<double> Number(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  // from_chars rejects a leading plus, so it is dropped here; a minus stays.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x" gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Three numbers separated by blanks ("12 34 56.78"), the sexagesimal form of both angles.
std::optional<std::array<double, 3>> ThreeNumbers(std::string_view text) {
  std::array<double, 3> values{};
  text = Trimmed(text);
  for (double& value : values) {
    const std::size_t blank = text.find(' ');
    const std::optional<double> number = Number(text.substr(0, blank));
    if (!number) return std::nullopt;
    value = *number;
    text = blank == std::string_view::npos ? std::string_view() : Trimmed(text.substr(blank));
  }
  return text.empty() ? std::optional(values) : std::nullopt;
}

bool IsHeader(std::string_view line) {
  // The keyword must stand alone or be followed by a blank, so "NETWORK" is not a header.
  if (line.size() < 3 || (line.size() > 3 && line[3] != ' ')) return false;
  for (std::string_view keyword : kHeaderKeywords) {
    if (line.substr(0, 3) == keyword) return true;
  }
  return false;
}

ReadLine Unreadable(LineKind kind, std::string problem) {
  ReadLine read;
  read.kind = kind;
  read.problem = std::move(problem);
  return read;
}

// Columns 1-12: a packed number and/or provisional designation, or the observer's own name
// from column 6. False when the columns name nothing.
bool ReadNames(std::string_view columns, Observation& observation) {
  if (const auto designation = orbits::ReadPackedDesignation(columns)) {
    observation.permId = orbits::AdesPermId(*designation);
    observation.provId = orbits::AdesProvId(*designation);
    return !observation.Name().empty();
  }
  const std::string_view number = Trimmed(Columns(columns, 1, 5));
  const std::string_view own = Trimmed(Columns(columns, 6, 12));
  if (!number.empty()) {
    const auto numbered = orbits::ReadPackedDesignation(number);
    if (!numbered) return false;
    observation.permId = orbits::AdesPermId(*numbered);
  }
  observation.trkSub = std::string(own);
  return !observation.Name().empty();
}

}  // namespace

ReadLine ReadObservationLine(std::string_view line) {
  // Removed before the length checks so that an 80-column line with CRLF is not rejected as 81.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (IsHeader(line)) return Unreadable(LineKind::kHeader, "");
  // Blank lines count as headers so the file reader reports nothing for them.
  if (Trimmed(line).empty()) return Unreadable(LineKind::kHeader, "");
  // The declination ends in column 56; a line shorter than 78 still fails at the observatory code
  // below.
  if (line.size() < 56) return Unreadable(LineKind::kUnreadable, "shorter than an observation line");
  if (line.size() > kLineLength) return Unreadable(LineKind::kUnreadable, "longer than 80 columns");

  // Column 15: the kind of observation. Lower-case s and v mark the second line of an
  // observation from a spacecraft or a roving observer; upper case its first line, whose
  // place the fit would need from that second line.
  const char kind = line[14];
  if (kind == 's' || kind == 'v') return Unreadable(LineKind::kSecondLine, "second line of a moving observer");
  if (kind == 'S' || kind == 'V') {
    return Unreadable(LineKind::kSecondLine, "observer on a spacecraft or roving: its place is not read");
  }
  if (kind == 'R' || kind == 'r') return Unreadable(LineKind::kSecondLine, "radar observation");
  if (kind == 'X' || kind == 'x') return Unreadable(LineKind::kSecondLine, "deleted observation");

  ReadLine read;
  Observation& observation = read.observation;
  if (!ReadNames(Columns(line, 1, 12), observation)) {
    return Unreadable(LineKind::kUnreadable, "designation in columns 1-12 not readable");
  }
  const auto date = ThreeNumbers(Columns(line, 16, 32));
  // Month 1-12 and day 1 up to below 32, fraction included; the calendar does not check the days
  // of each month.
  if (!date || (*date)[1] < 1 || (*date)[1] > 12 || (*date)[2] < 1 || (*date)[2] >= 32) {
    return Unreadable(LineKind::kUnreadable, "date in columns 16-32 not readable");
  }
  const double day = std::floor((*date)[2]);
  // The whole day goes to JulianDate and the fraction is added afterwards: day 15.25 gives the
  // date of day 15 plus 0.25.
  observation.jdUtc = JulianDate((*date)[0], (*date)[1], day, 0.0, 0.0) + ((*date)[2] - day);

  const auto ra = ThreeNumbers(Columns(line, 33, 44));
  if (!ra || (*ra)[0] < 0 || (*ra)[0] >= 24 || (*ra)[1] < 0 || (*ra)[1] >= 60 || (*ra)[2] < 0 ||
      (*ra)[2] >= 60) {
    return Unreadable(LineKind::kUnreadable, "right ascension in columns 33-44 not readable");
  }
  // Hours to degrees times 15: 12 30 00 is 12.5 hours, 187.5 degrees.
  observation.ra = ((*ra)[0] + (*ra)[1] / 60.0 + (*ra)[2] / 3600.0) * 15.0 * kDegToRad;

  const std::string_view decText = Trimmed(Columns(line, 45, 56));
  // The sign in the first column is cut off before the three numbers are read; an empty field
  // gives nothing.
  const auto dec = decText.empty() ? std::nullopt : ThreeNumbers(decText.substr(1));
  if (!dec || (decText[0] != '+' && decText[0] != '-') || (*dec)[0] > 90 || (*dec)[1] >= 60 ||
      (*dec)[2] >= 60) {
    return Unreadable(LineKind::kUnreadable, "declination in columns 45-56 not readable");
  }
  const double decDegrees = (*dec)[0] + (*dec)[1] / 60.0 + (*dec)[2] / 3600.0;
  // Each part may be in range yet the total beyond the pole: "+90 00 01" is refused.
  if (decDegrees > 90.0) return Unreadable(LineKind::kUnreadable, "declination beyond the pole");
  observation.dec = (decText[0] == '-' ? -decDegrees : decDegrees) * kDegToRad;

  observation.station = std::string(Trimmed(Columns(line, 78, 80)));
  if (observation.station.size() != 3) {
    return Unreadable(LineKind::kUnreadable, "observatory code in columns 78-80 missing");
  }
  // An unreadable or blank magnitude leaves NaN and does not reject the line.
  if (const auto mag = Number(Columns(line, 66, 70))) observation.mag = *mag;
  read.kind = LineKind::kObservation;
  return read;
}

std::optional<std::string> NetCatalogue(std::string_view line) {
  // Needs "NET " with its blank, so a bare "NET" gives nothing.
  if (line.size() < 4 || line.substr(0, 4) != "NET ") return std::nullopt;
  return std::string(Trimmed(line.substr(4)));
}

}  // namespace qv::orbit_fit
