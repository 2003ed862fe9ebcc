#include "ephem/orbits/orbit_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "ephem/calendar.h"
#include "ephem/orbit_position.h"
#include "ephem/orbits/packed_designation.h"

namespace qv::orbits {

namespace {

// Lines of MPCORB.DAT are 202 characters with every field, those of CometEls.txt 168 or 172.
constexpr std::size_t kMinorPlanetLineLength = 202;
constexpr std::size_t kCometLineLength = 172;
// The blank columns between MPCORB's fields (1-based), from the designation to the flags: a
// character there means the fields slid by a character deleted or inserted before it.
constexpr std::size_t kMinorPlanetBlankColumns[] = {8,   14,  20,  26,  36,  37,  47,  48,  58,
                                                    59,  69,  70,  80,  92,  104, 105, 107, 117,
                                                    123, 127, 137, 142, 146, 150, 161, 166};
// The last column of the semimajor axis, the last field the orbit needs: a line that ends
// before it lost digits of a.
constexpr std::size_t kMinorPlanetElementsEnd = 103;
// The mean daily motion is written with 8 decimals and the semimajor axis with 7; for a
// distant object n keeps only 5 or 6 significant digits, so the two are compared within what
// their rounding allows (two units of each last place, a's carried into n by dn/da =
// -1.5 n/a) rather than to a fixed part of n. A digit lost, added or changed in either lies
// far outside it.
constexpr double kMeanMotionRounding = 2e-8;
constexpr double kSemimajorAxisRounding = 2e-7;
// The preamble of MPCORB.DAT ends with a row of 160 dashes; a shorter run of dashes in the
// usage terms must not end it.
constexpr std::size_t kHeaderEndDashes = 100;
// A blank slope parameter is the value nearly every line carries.
constexpr double kDefaultSlopeG = 0.15;
// A comet line without a slope gets the K most comets are given (m = H + 5 log d + 10 log r).
constexpr double kDefaultCometSlopeK = 4.0;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Columns first..last (1-based, inclusive) of a line padded with blanks.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  return line.substr(first - 1, last - first + 1);
}

// The number of a fixed-width field; nothing for a blank field or one that is not a number.
std::optional<double> Number(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> Integer(std::string_view field) {
  field = Trimmed(field);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
    return std::nullopt;
  }
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Julian Date of a calendar date whose day may carry a fraction; nothing for a day the month
// does not have.
std::optional<double> CalendarJd(int year, int month, double day) {
  if (month < 1 || month > 12 || day < 1.0 || day >= DaysInMonth(year, month) + 1.0) {
    return std::nullopt;
  }
  const double wholeDay = std::floor(day);
  return JulianDate(year, month, wholeDay, 0.0, 0.0) + (day - wholeDay);
}

// The length of a line without the CR of a CR LF line end.
std::size_t TextLength(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
}

std::string PaddedTo(std::string_view line, std::size_t length) {
  std::string padded(line);
  if (!padded.empty() && padded.back() == '\r') padded.pop_back();
  if (padded.size() < length) padded.resize(length, ' ');
  return padded;
}

// The orbit files are plain text: a NUL, a tab or another control character (a CR ending the
// line aside) means bytes of something else are mixed into the line.
bool HasControlByte(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// Whether a line of MPCORB.DAT keeps its fields in their columns: the blank columns between
// them blank, the date of the last observation (the field after the free-text name) blank or
// 8 digits, nothing beyond it (trailing blanks aside).
bool HasMinorPlanetLayout(std::string_view text, const std::string& padded) {
  for (const std::size_t column : kMinorPlanetBlankColumns) {
    if (padded[column - 1] != ' ') return false;
  }
  const std::string_view lastObservation = Columns(padded, 195, 202);
  if (!Trimmed(lastObservation).empty() &&
      lastObservation.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  text = text.substr(0, TextLength(text));
  return Trimmed(text.substr(std::min(text.size(), kMinorPlanetLineLength))).empty();
}

// Whether the mean daily motion `n` (degrees/day) is the one of the semimajor axis `a` (AU),
// as far as the rounding of the two fields allows.
bool MeanMotionMatches(double n, double a) {
  const double tolerance = kMeanMotionRounding + 1.5 * n / a * kSemimajorAxisRounding;
  return std::fabs(n - kGaussDegreesPerDay / (a * std::sqrt(a))) <= tolerance;
}

DecodedLine Refused(LineFault fault) {
  DecodedLine decoded;
  decoded.fault = fault;
  return decoded;
}

}  // namespace

const char* LineFaultText(LineFault fault) {
  switch (fault) {
    case LineFault::kNone: return "none";
    case LineFault::kDesignation: return "designation";
    case LineFault::kMagnitude: return "magnitude";
    case LineFault::kEpoch: return "epoch";
    case LineFault::kElements: return "elements";
    case LineFault::kUnboundOrbit: return "orbit not usable";
    case LineFault::kControlByte: return "control character";
    case LineFault::kLayout: return "columns out of place";
    case LineFault::kMeanMotion: return "mean motion against a";
    case LineFault::kCutShort: return "last line cut short";
    case LineFault::kCount: break;
  }
  return "?";
}

std::optional<double> PackedDateJd(std::string_view packed) {
  if (packed.size() < 5) return std::nullopt;
  const int century = Base62Value(packed[0]);
  if (century < 18 || century > 20 || packed[1] < '0' || packed[1] > '9' || packed[2] < '0' ||
      packed[2] > '9') {
    return std::nullopt;
  }
  const int year = century * 100 + (packed[1] - '0') * 10 + (packed[2] - '0');
  const int month = Base62Value(packed[3]);
  const int day = Base62Value(packed[4]);
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  double fraction = 0.0, scale = 0.1;
  for (char c : packed.substr(5)) {
    if (c < '0' || c > '9') return std::nullopt;
    fraction += (c - '0') * scale;
    scale /= 10.0;
  }
  return CalendarJd(year, month, day + fraction);
}

std::string PackedDate(double jd) {
  float year = 0, month = 0;
  const double day = DateWithDayFraction(jd, year, month);
  std::string packed(1, Base62Digit(static_cast<int>(year) / 100));
  packed += std::to_string(100 + static_cast<int>(year) % 100).substr(1);
  packed += Base62Digit(static_cast<int>(month));
  packed += Base62Digit(static_cast<int>(std::floor(day)));
  return packed;
}

bool IsMinorPlanetHeaderEnd(std::string_view line) {
  line = Trimmed(line);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.size() >= kHeaderEndDashes && line.find_first_not_of('-') == std::string_view::npos;
}

DecodedLine DecodeMinorPlanetLine(std::string_view text) {
  if (HasControlByte(text)) return Refused(LineFault::kControlByte);
  const std::string line = PaddedTo(text, kMinorPlanetLineLength);
  DecodedLine decoded;
  CatalogueOrbit& orbit = decoded.orbit;
  const std::optional<Designation> designation =
      ReadPackedDesignation(Trimmed(Columns(line, 1, 7)));
  if (!designation || designation->IsComet()) return Refused(LineFault::kDesignation);
  orbit.designation = *designation;
  if (!HasMinorPlanetLayout(text, line)) return Refused(LineFault::kLayout);

  const std::string_view hField = Columns(line, 9, 13), gField = Columns(line, 15, 19);
  const std::optional<double> h = Number(hField), g = Number(gField);
  if ((!h && !Trimmed(hField).empty()) || (!g && !Trimmed(gField).empty())) {
    return Refused(LineFault::kMagnitude);
  }
  orbit.absoluteMagnitude = h ? *h : std::numeric_limits<double>::quiet_NaN();
  orbit.slope = g ? *g : kDefaultSlopeG;

  const std::optional<double> epoch = PackedDateJd(Trimmed(Columns(line, 21, 25)));
  if (!epoch) return Refused(LineFault::kEpoch);
  orbit.epochJd = *epoch;

  const std::optional<double> meanAnomaly = Number(Columns(line, 27, 35));
  const std::optional<double> peri = Number(Columns(line, 38, 46));
  const std::optional<double> node = Number(Columns(line, 49, 57));
  const std::optional<double> incl = Number(Columns(line, 60, 68));
  const std::optional<double> e = Number(Columns(line, 71, 79));
  const std::optional<double> n = Number(Columns(line, 81, 91));
  const std::optional<double> a = Number(Columns(line, 93, 103));
  if (!meanAnomaly || !peri || !node || !incl || !e || !n || !a ||
      TextLength(text) < kMinorPlanetElementsEnd) {
    return Refused(LineFault::kElements);
  }
  if (*e < 0.0 || *e >= 1.0 || *a <= 0.0) return Refused(LineFault::kUnboundOrbit);
  if (!MeanMotionMatches(*n, *a)) return Refused(LineFault::kMeanMotion);
  orbit.perihelionArgDeg = *peri;
  orbit.nodeDeg = *node;
  orbit.inclinationDeg = *incl;
  orbit.eccentricity = *e;
  orbit.perihelionAU = *a * (1.0 - *e);
  // The perihelion passage nearest the epoch, from the mean motion of the semimajor axis
  // (the motion the position code derives from q and e again).
  const double meanMotion = kGaussDegreesPerDay / (*a * std::sqrt(*a));  // degrees/day
  double anomaly = std::fmod(*meanAnomaly, 360.0);
  if (anomaly > 180.0) anomaly -= 360.0;
  if (anomaly <= -180.0) anomaly += 360.0;
  orbit.perihelionJd = orbit.epochJd - anomaly / meanMotion;
  // An a so large (1e300) that its motion is nothing, or so small that it is without bound,
  // gives no time of perihelion.
  if (!(meanMotion > 0.0) || !std::isfinite(meanMotion) || !std::isfinite(orbit.perihelionJd)) {
    return Refused(LineFault::kUnboundOrbit);
  }

  // The flags and the name serve the lists only: a damaged flag field does not cost the orbit.
  const std::string_view flags = Columns(line, 162, 165);
  unsigned value = 0;
  if (std::from_chars(flags.data(), flags.data() + flags.size(), value, 16).ptr ==
      flags.data() + flags.size()) {
    orbit.flags = static_cast<std::uint16_t>(value);
  }
  orbit.name = std::string(Trimmed(Columns(line, 167, 194)));
  return decoded;
}

DecodedLine DecodeCometLine(std::string_view text) {
  if (HasControlByte(text)) return Refused(LineFault::kControlByte);
  const std::string line = PaddedTo(text, kCometLineLength);
  DecodedLine decoded;
  CatalogueOrbit& orbit = decoded.orbit;
  const std::optional<Designation> designation = ReadPackedDesignation(Columns(line, 1, 12));
  if (!designation || !designation->IsComet()) return Refused(LineFault::kDesignation);
  orbit.designation = *designation;

  const std::optional<int> year = Integer(Columns(line, 15, 18));
  const std::optional<int> month = Integer(Columns(line, 20, 21));
  const std::optional<double> day = Number(Columns(line, 23, 29));
  std::optional<double> perihelion;
  if (year && month && day) perihelion = CalendarJd(*year, *month, *day);
  const std::optional<double> q = Number(Columns(line, 31, 39));
  const std::optional<double> e = Number(Columns(line, 42, 49));
  const std::optional<double> peri = Number(Columns(line, 52, 59));
  const std::optional<double> node = Number(Columns(line, 62, 69));
  const std::optional<double> incl = Number(Columns(line, 72, 79));
  if (!perihelion || !q || !e || !peri || !node || !incl) return Refused(LineFault::kElements);
  if (*q <= 0.0 || *e < 0.0) return Refused(LineFault::kUnboundOrbit);
  orbit.perihelionJd = *perihelion;
  orbit.perihelionAU = *q;
  orbit.eccentricity = *e;
  orbit.perihelionArgDeg = *peri;
  orbit.nodeDeg = *node;
  orbit.inclinationDeg = *incl;

  const std::string_view epochField = Columns(line, 82, 89);
  if (!Trimmed(epochField).empty()) {
    const std::optional<int> epochYear = Integer(Columns(line, 82, 85));
    const std::optional<int> epochMonth = Integer(Columns(line, 86, 87));
    const std::optional<int> epochDay = Integer(Columns(line, 88, 89));
    std::optional<double> epoch;
    if (epochYear && epochMonth && epochDay) epoch = CalendarJd(*epochYear, *epochMonth, *epochDay);
    if (!epoch) return Refused(LineFault::kEpoch);
    orbit.epochJd = *epoch;
  }
  const std::string_view hField = Columns(line, 92, 95), kField = Columns(line, 97, 100);
  const std::optional<double> h = Number(hField), k = Number(kField);
  if ((!h && !Trimmed(hField).empty()) || (!k && !Trimmed(kField).empty())) {
    return Refused(LineFault::kMagnitude);
  }
  orbit.absoluteMagnitude = h ? *h : std::numeric_limits<double>::quiet_NaN();
  orbit.slope = k ? *k : kDefaultCometSlopeK;
  orbit.name = std::string(Trimmed(Columns(line, 103, 158)));
  return decoded;
}

}  // namespace qv::orbits
