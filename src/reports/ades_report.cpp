/*
 * Writes observations as ADES pipe-separated text. AdesHeader builds the block and keyword lines
 * from the settings and ends with the column line, and AdesRow joins one observation's fields with
 * bars. AdesFileWithRow appends a row and its note to text already held, adding a notes column
 * when the first note arrives. AdesDesignationOf sorts a short name into a number, a provisional
 * designation or a tracklet name. AdesMissingSettings names each setting the header needs that is
 * absent.
 */
#include "reports/ades_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <regex>

#include "catalogues/catalogue_selection.h"
#include "core/text_utils.h"
#include "reports/report_catalogue.h"
#include "observation/result_table.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// A free text of the settings as a header value: trimmed, and a bar, which would end the
// value and break the table's rule, written as a slash.
std::string HeaderValue(const std::string& text) {
  std::string value = Trim(text);
  std::replace(value.begin(), value.end(), '|', '/');
  return value;
}

constexpr int kTrkSubLength = 8;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// "00433" gives "433"; a string of zeros, or an empty one, gives "0".
std::string WithoutLeadingZeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// A number as written in the schema: rounded to `decimals`, "0.15".
std::string Decimal(double value, int decimals) { return FormatReal(value, 0, decimals); }

// The design of a telescope named in the text, if the text names one.
std::string DesignIn(const std::string& scope) {
  // The tests run from the most specific, so a text naming a Schmidt-Cassegrain or an "SCT" is not
  // taken for a plain Schmidt.
  const std::string upper = UpCaseStr(scope);
  if (upper.find("SCHMIDT-CASS") != std::string::npos || upper.find("SCT") != std::string::npos)
    return "Schmidt-Cassegrain";
  if (upper.find("SCHMIDT") != std::string::npos) return "Schmidt";
  if (upper.find("RITCHEY") != std::string::npos || upper.find("RC ") != std::string::npos) return "Ritchey-Chretien";
  if (upper.find("CASSEGRAIN") != std::string::npos) return "Cassegrain";
  if (upper.find("REFLECTOR") != std::string::npos || upper.find("NEWTON") != std::string::npos) return "Reflector";
  if (upper.find("REFRACTOR") != std::string::npos) return "Refractor";
  return "";
}

// The aperture in metres, from "0.40-m", "0.4 m", "400mm" or "40 cm" in the text.
std::string ApertureIn(const std::string& scope) {
  // Case is ignored, and \b stops a unit from being the start of a longer word. "400mm" gives 0.4,
  // written "0.40", and "1.2 m" is written "1.2". A value outside (0, 20] metres gives nothing.
  static const std::regex metres(R"((\d+(?:\.\d+)?)\s*-?\s*(mm|cm|m)\b)", std::regex::icase);
  std::smatch match;
  if (!std::regex_search(scope, match, metres)) return "";
  double value = std::stod(match[1].str());
  const std::string unit = UpCaseStr(match[2].str());
  if (unit == "MM") value /= 1000.0;
  if (unit == "CM") value /= 100.0;
  if (!(value > 0.0) || value > 20.0) return "";
  return Decimal(value, value < 1.0 ? 2 : 1);
}

}  // namespace

// The first form that fits wins. "(433) Eros" gives permID 433, read from the raw short name. For
// d: "000433" gives 433, "0029P" gives 29P, "2024AB1" gives provID "2024 AB1" and "C1995O1" gives
// "C/1995 O1". Anything else becomes a trkSub of up to eight characters, and an empty d gives
// "Object".
AdesDesignation AdesDesignationOf(const std::string& shortName) {
  const std::string d = DesignationCharacters(shortName);
  AdesDesignation result;
  if (d.empty()) {
    result.trkSub = "Object";
    return result;
  }
  // A number in parentheses before a name, "(433) Eros", is the number.
  static const std::regex numberAndName(R"(\s*\((\d+)\).*)");
  std::smatch numbered;
  if (std::regex_match(shortName, numbered, numberAndName)) {
    result.permID = WithoutLeadingZeros(numbered[1].str());
    return result;
  }
  const bool allDigits = std::all_of(d.begin(), d.end(), IsDigit);
  // A number, or a periodic comet's number with its letter (1P, 29P, 3D).
  if (allDigits && d.size() <= 6) {
    result.permID = WithoutLeadingZeros(d);
    return result;
  }
  if (d.size() >= 2 && d.size() <= 5 && (d.back() == 'P' || d.back() == 'D') &&
      std::all_of(d.begin(), d.end() - 1, IsDigit)) {
    result.permID = WithoutLeadingZeros(d.substr(0, d.size() - 1)) + d.back();
    return result;
  }
  // A year, one or two letters and an optional number: 1998XB, 2024AB1.
  static const std::regex minorPlanet(R"((\d{4})([A-Z]{2})(\d{0,3}))");
  // A comet: its type, the year, a letter and a number: C1995O1, P2010A2.
  static const std::regex comet(R"(([CPDXAI])(\d{4})([A-Z]{1,2})(\d{1,3}))");
  std::smatch match;
  if (std::regex_match(d, match, minorPlanet)) {
    result.provID = match[1].str() + " " + match[2].str() + match[3].str();
    return result;
  }
  if (std::regex_match(d, match, comet)) {
    result.provID = match[1].str() + "/" + match[2].str() + " " + match[3].str() + match[4].str();
    return result;
  }
  result.trkSub = d.substr(0, kTrkSubLength);
  return result;
}

// An empty code becomes "XXX"; a longer code is cut to four characters.
std::string AdesStationCode(const std::string& obsCode) {
  const std::string code = Trim(obsCode);
  return code.empty() ? "XXX" : code.substr(0, 4);
}

// The submitter prefers the settings' name and falls back to the observer; AdesMeasurer does the
// reverse.
std::string AdesSubmitter(const InitDataType& settings, const std::string& observer) {
  const std::string name = InitialsAndSurname(Trim(settings.Name));
  return name.empty() ? InitialsAndSurname(Trim(observer)) : name;
}

std::string AdesMeasurer(const InitDataType& settings, const std::string& observer) {
  const std::string name = InitialsAndSurname(Trim(observer));
  return name.empty() ? InitialsAndSurname(Trim(settings.Name)) : name;
}

std::vector<std::string> AdesMissingSettings(const InitDataType& settings, const ReportSettingsType& report,
                                             const std::string& observer) {
  static const std::regex stationForm("[A-Z0-9]{3,4}");
  std::vector<std::string> missing;
  if (!std::regex_match(AdesStationCode(settings.ObsCode), stationForm))
    missing.push_back("an observatory code (Options > Observatory)");
  if (AdesSubmitter(settings, observer).empty()) missing.push_back("the observer's name (Options > User)");
  // Design and aperture are both parsed from the one telescope text, exactly as AdesHeader writes
  // them.
  if (DesignIn(settings.Scope).empty())
    missing.push_back("the telescope's design, e.g. Reflector (Options > Observatory)");
  if (ApertureIn(settings.Scope).empty())
    missing.push_back("the telescope's aperture, e.g. 0.35-m (Options > Observatory)");
  if (!ReportCatalogueOf(settings.StarCatalog, report.TextCatalogCode)) {
    missing.push_back(ClassifyCatalogue(settings.StarCatalog) == CatalogueKind::kTextFile
                          ? "the code of the text catalogue, e.g. Gaia3 (Options > User)"
                          : "a star catalogue (Options > Star Catalogue)");
  }
  return missing;
}

// Words are split on spaces only. Each word but the last becomes its initial and a dot, unless it
// already is a letter and dot or does not start with a letter: "First Middle Last" gives "F. M.
// Last". The appended space flushes the last word.
std::string InitialsAndSurname(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : name + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.empty()) return "";
  std::string result;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string& w = words[i];
    result += (w.size() == 2 && w[1] == '.') || !IsAlpha(w[0]) ? w : std::string(1, w[0]) + ".";
    result += " ";
  }
  return result + words.back();
}

std::string AdesUncertainty(double arcsec) {
  // The smallest and largest values written: 0.00010 and 9999999 have 7 characters.
  constexpr double kSmallest = 1e-4, kLargest = 9999999.0;
  // The value is clamped to what seven characters hold, and a non-finite one is written as the
  // largest. For example, 0 becomes 1e-4, whose log10 of -4 gives 5 decimals: "0.00010".
  const double value = std::isfinite(arcsec) ? std::clamp(arcsec, kSmallest, kLargest) : kLargest;
  // Decimals for two significant digits: 0.234 -> 2, 1.23 -> 1, 12.3 -> 0.
  const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(value))));
  return Decimal(value, decimals);
}

std::vector<std::string> AdesHeader(const InitDataType& settings, const std::string& observer, bool notesColumn) {
  // The version line must stay first, because AdesFileWithRow looks for the column line from the
  // second line on.
  std::vector<std::string> lines = {"# version=2022", "# observatory", "! mpcCode " + AdesStationCode(settings.ObsCode)};
  if (!Trim(settings.ObsName).empty()) lines.push_back("! name " + HeaderValue(settings.ObsName));
  lines.insert(lines.end(), {"# submitter", "! name " + HeaderValue(AdesSubmitter(settings, observer))});
  std::string address;
  for (const std::string& part : {settings.Street, settings.City, settings.Country}) {
    if (Trim(part).empty()) continue;
    address += (address.empty() ? "" : ", ") + HeaderValue(part);
  }
  if (!address.empty()) lines.push_back("! institution " + address);
  const std::string measurer = HeaderValue(AdesMeasurer(settings, observer));
  lines.insert(lines.end(), {"# observers", "! name " + measurer, "# measurers", "! name " + measurer});
  // The frames are CCD frames: the detector is not a setting.
  lines.insert(lines.end(), {"# telescope", "! name " + HeaderValue(settings.Scope), "! design " + DesignIn(settings.Scope),
                             "! aperture " + ApertureIn(settings.Scope), "! detector CCD"});
  // The column line comes last, with the notes column after a bar when notesColumn is set. The
  // design and aperture lines above are written even when empty.
  lines.push_back(std::string(kAdesColumns) + (notesColumn ? std::string("|") + kAdesNotesColumn : ""));
  return lines;
}

std::string AdesRow(const ReportedObject& object, const InitDataType& settings, const ReportSettingsType& report,
                    bool extraDigit, double rmsRA_arcsec, double rmsDec_arcsec) {
  AdesDesignation id = AdesDesignationOf(object.shortName);
  // A known designation replaces the one read from the short name; otherwise a temporary
  // designation becomes the trkSub.
  if (object.designation) {
    id = {orbits::AdesPermId(*object.designation), orbits::AdesProvId(*object.designation), ""};
  } else if (!object.temporaryDesignation.empty()) {
    id = {"", "", object.temporaryDesignation};
  }
  const ImageDateTime& t = object.date;
  const std::string obsTime = ZeroPadInt(t.Year, 4) + "-" + ZeroPadInt(t.Month, 2) + "-" + ZeroPadInt(t.Day, 2) + "T" +
                              ZeroPadInt(t.Hour, 2) + ":" + ZeroPadInt(t.Min, 2) + ":" + ZeroPadInt(t.Sec, 2) + "." +
                              ZeroPadInt(t.Msec, 3) + "Z";
  // 0.01 s of time and 0.1" are 4e-5 and 3e-5 degrees: five decimals, six with /ED.
  const int decimals = extraDigit ? 6 : 5;
  // Hours become degrees and 24 h wraps to 0. A value just below 360 whose rounded text equals
  // that of 360 is written as 0 as well.
  double ra_deg = object.ra_hours * 15.0;
  if (ra_deg >= 360.0) ra_deg -= 360.0;
  std::string ra = Decimal(ra_deg, decimals);
  if (ra == Decimal(360.0, decimals)) ra = Decimal(0.0, decimals);
  const std::string dec = SignedDecimal(object.de_deg, decimals);
  const std::optional<ReportCatalogue> catalogue = ReportCatalogueOf(settings.StarCatalog, report.TextCatalogCode);
  const std::string catalog = catalogue ? catalogue->astCat : "";
  // Eleven fields come first, then three of photometry that stay as empty fields without it, so
  // every row has 14 values and 13 bars.
  std::vector<std::string> values = {id.permID, id.provID, id.trkSub, "CCD", AdesStationCode(settings.ObsCode),
                                     obsTime, ra, dec, AdesUncertainty(rmsRA_arcsec),
                                     AdesUncertainty(rmsDec_arcsec), catalog};
  if (object.photometry) {
    values.insert(values.end(), {Decimal(object.mag, 1), std::string(1, settings.MagBand), catalog});
  } else {
    values.insert(values.end(), {"", "", ""});
  }
  std::string row;
  for (std::size_t i = 0; i < values.size(); ++i) row += (i ? "|" : "") + values[i];
  return row;
}

std::string AdesNotes(const ReportedObject& object) { return object.stacked ? std::string(1, kStackedNote) : ""; }

// Trailing blank lines are dropped only for the search; the early returns append to held as it
// stands. A table with notes gets row|notes even when the note is empty. An empty note, or no
// column line, appends the bare row. Otherwise the column line gains the notes column, each later
// non-empty line gets a bar for an empty note, and the file is rejoined with CRLF.
std::string AdesFileWithRow(const std::string& held, const std::string& row, const std::string& notes) {
  std::vector<std::string> lines = SplitLines(held);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The column line: the first after the version line that is neither a block nor a keyword.
  std::size_t columns = lines.size();
  // The search starts at index 1, skipping the version line; columns equal to lines.size() means
  // that no column line was found.
  for (std::size_t n = 1; n < lines.size() && columns == lines.size(); ++n)
    if (!lines[n].empty() && lines[n][0] != '#' && lines[n][0] != '!') columns = n;
  const auto hasNotes = [&] {
    if (columns == lines.size()) return false;
    const std::string& line = lines[columns];
    const auto bar = line.rfind('|');
    return Trim(bar == std::string::npos ? line : line.substr(bar + 1)) == kAdesNotesColumn;
  };
  const std::string withNotes = row + "|" + notes;
  // A file without a table is none of ours: the row is appended as it is.
  if (hasNotes()) return held + withNotes + kCrLf;
  if (notes.empty() || columns == lines.size()) return held + row + kCrLf;
  lines[columns] += std::string("|") + kAdesNotesColumn;
  for (std::size_t n = columns + 1; n < lines.size(); ++n)
    if (!lines[n].empty()) lines[n] += "|";
  lines.push_back(withNotes);
  return JoinedWithCrLf(lines);
}

}  // namespace qv
