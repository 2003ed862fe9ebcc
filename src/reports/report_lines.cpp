/*
 * Builds every text line the report files get from a ReportedObject and the settings: the
 * 80-column observation line, the AREPORT line cut from it, the readable REPORT line, the log
 * block and the headers of REPORT, AREPORT and CREPORT. The designation columns come from
 * ReportDesignationColumns, which tries a packed designation, then the temporary one, then
 * DesignationField of the short name. Times go through DateOf, which gives five decimals of the
 * day, or six when the extra digit is asked for. AReportLine needs a line already made by
 * CReportLine, since it reuses that line's first 56 columns.
 */
#include "reports/report_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "catalogues/catalogue_selection.h"
#include "core/text_utils.h"
#include "ephem/date_string.h"
#include "ephem/observer.h"
#include "images/image_date.h"
#include "reports/report_catalogue.h"
#include "platform/base/cp437.h"
#include "platform/base/numeric.h"
#include "platform/host/paths.h"
#include "core/angle_units.h"

namespace qv {

namespace {

// Each table line of the log is cut to this many characters after its four-blank indent, and the
// centroid figures follow the cut line.
constexpr std::size_t kLogTableWidth = 73;
// Decimals of the day in the reports: 0.86 s; with the extra digit of the observation line
// (which takes column 32) 0.086 s.
constexpr int kDayDecimals = 5;
constexpr int kExtraDayDecimals = 6;

// Indexed by month - 1; ReportHeader checks the range 1..12 first and writes no month name outside
// it.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The observation's date and time, the day's fraction rounded to `decimals`.
std::string DateOf(const ReportedObject& object, int decimals = kDayDecimals) {
  const ImageDateTime& d = object.date;
  return DateString(d.Year, d.Month, d.Day, d.Hour, d.Min, SecondsOf(d), decimals);
}

// The magnitude band after a magnitude: "T" for a comet (total magnitude), nothing for the
// blue band, else the band of the settings.
std::string Band(const ReportedObject& object, char magBand) {
  // Always one character, so the columns after it do not move; the comet test comes first, so a
  // comet gets "T" even with the blue band set.
  if (object.comet) return "T";
  if (magBand == 'B') return " ";
  return std::string(1, magBand);
}

// True only when StarCatalog starts with '*'; an empty setting gives false before front() is
// reached. Only then does ReportHeader name the catalogue on the equipment line.
bool CatalogueNamed(const InitDataType& settings) {
  return !settings.StarCatalog.empty() && settings.StarCatalog.front() == '*';
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Traced cases: "433" becomes "00433"; "123456" becomes "12345", six blanks, "6"; "1998XB" becomes
// five blanks and "1998XB"; "AB12" becomes five blanks and "AB12". Every result of the first four
// cases is 12 characters or fewer.
std::string DesignationField(const std::string& shortName) {
  const std::string d = DesignationCharacters(shortName);
  const bool digitFirst = !d.empty() && std::isdigit(static_cast<unsigned char>(d.front()));
  // A year and the letters of a provisional designation ("1998 XB" -> "1998XB") start with
  // digits as well, but belong from column 6 like the other provisional designations.
  const bool yearAndLetters = d.size() == 6 && std::all_of(d.begin(), d.begin() + 4, IsDigit) &&
                              std::isalpha(static_cast<unsigned char>(d[4])) &&
                              std::isalpha(static_cast<unsigned char>(d[5]));
  if (d.empty()) return "............";
  // This test must come before the six-digit case: without yearAndLetters, "1998XB" would reach
  // the last case as "1998X", six blanks, "B".
  if (d.size() <= 6 && (!digitFirst || yearAndLetters)) return "     " + d;
  if (d.size() <= 5 && digitFirst) return std::string(5 - d.size(), '0') + d;
  if (d.size() == 6 && digitFirst) return d.substr(0, 5) + "      " + d.substr(5, 1);
  return WithBlanks(d, -12);
}

// A designation yields the packed columns only when PackedColumns gives a value; otherwise the
// temporary designation and then the short name are tried. The temporary one is padded to 7 after
// five blanks, so it also fills 12 columns.
std::string ReportDesignationColumns(const ReportedObject& object) {
  if (object.designation) {
    if (const std::optional<std::string> packed = orbits::PackedColumns(*object.designation)) {
      return *packed;
    }
  }
  if (!object.temporaryDesignation.empty()) {
    return "     " + WithBlanks(object.temporaryDesignation, 7);
  }
  return DesignationField(object.shortName);
}

std::string CReportLine(const ReportedObject& object, const InitDataType& settings, bool extraDigit) {
  // The extra decimal of the day takes the blank in column 32.
  const char note = object.stacked ? kStackedNote : ' ';
  // The designation is padded to 13, so column 13 is blank, the note takes 14 and "C" takes 15.
  // Either date form has the same width: six decimals, or five plus a blank.
  std::string line = WithBlanks(ReportDesignationColumns(object), 13) + note + "C" +
                     (extraDigit ? DateOf(object, kExtraDayDecimals) : DateOf(object) + " ");
  // The extra decimal takes the blank after each coordinate, so the line keeps 80 columns.
  line += extraDigit ? RaText(object.ra_hours, 3) : RaText(object.ra_hours, 2) + " ";
  line += extraDigit ? DeText(object.de_deg, 2) : DeText(object.de_deg, 1) + " ";
  // Both branches give 15 characters (8 blanks, magnitude of width 5, a blank and the
  // one-character band), so the observatory code starts at the same column with or without
  // photometry.
  if (object.photometry) {
    line += std::string(8, ' ') + FormatReal(object.mag, 5, 1) + " " + Band(object, settings.MagBand);
  } else {
    line += std::string(15, ' ');
  }
  // At most 8 characters of the observatory code are used.
  line += " " + WithBlanks(settings.ObsCode.substr(0, 8), -8);
  return line;
}

std::string ReportLine(const ReportedObject& object, const InitDataType& settings) {
  // A designation overrides the temporary designation, which overrides the elements' name;
  // "Object" stands only when none of the three is set.
  std::string name = object.name.empty() ? "Object" : object.name;
  if (object.designation) {
    name = orbits::DesignationText(*object.designation);
  } else if (!object.temporaryDesignation.empty()) {
    name = object.temporaryDesignation;
  }
  std::string line = " " + WithBlanks(name, 10) + "  " + DateOf(object) + "  ";
  line += RaText(object.ra_hours, 2) + " " + DeText(object.de_deg, 1);
  // The 8 blanks match the width 6 of the magnitude, its band character and the blank after it.
  line += object.photometry ? FormatReal(object.mag, 6, 1) + Band(object, settings.MagBand) + " " : std::string(8, ' ');
  line += " " + object.observer.substr(0, 16);
  return line;
}

std::string AReportLine(const std::string& cReportLine, double meanDRa, double meanDDe) {
  // The first 56 columns are padded to 56 when the observation line is shorter; the mean residuals
  // follow with widths 7 and 6 and two decimals.
  return WithBlanks(cReportLine.substr(0, 56), 56) + FormatReal(meanDRa, 7, 2) + FormatReal(meanDDe, 6, 2);
}

std::vector<std::string> LogEntry(const ReportedObject& object, const ResultTable& table, int pixels,
                                  float objSigmas) {
  const std::string date = DateOf(object);
  const std::string file = "(" + FileNameOf(object.imageFile) + ")";
  // The blanks fill the time line so that date, blanks and file name take 62 characters; when date
  // and name are longer together, the gap is clamped to 0 and the name follows the date directly.
  const int gap = 62 - static_cast<int>(date.size() + file.size());
  std::vector<std::string> lines = {"", "     Time: " + date + std::string(gap > 0 ? gap : 0, ' ') + file, ""};
  auto add = [&lines](const std::string& line, const std::string& tail = "") {
    lines.push_back("    " + line.substr(0, kLogTableWidth) + tail);
  };
  for (const std::string& line : table.header) add(line);
  for (const std::string& line : table.entries) add(line);
  lines.push_back("    ");
  for (std::size_t i = 0; i < table.means.size(); ++i) {
    if (i == 0) {
      add(table.means[i], "       Centroid:  N =" + FormatInt(pixels, 4));
    } else if (i == 1) {
      add(table.means[i], "                  I =" + FormatReal(objSigmas, 4, 1) + kSigma);
    } else {
      add(table.means[i]);
    }
  }
  // Two blank lines close each entry, so the entries stay apart when the block is appended to the
  // log.
  lines.push_back("");
  lines.push_back("");
  return lines;
}

std::vector<std::string> ReportHeader(const InitDataType& settings, int year, int month, int day,
                                      bool withUncertainties) {
  double rhoSin = 0.0;
  double rhoCos = 0.0;
  // GeocentricLat fills rhoSin and rhoCos from the latitude in radians and the height; they are
  // printed as the p sin and p cos values.
  GeocentricLat(settings.Lat * kDegToRad, settings.Height, rhoSin, rhoCos);
  const std::string monthName = month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
  std::string equipment = "   ";
  if (!settings.Scope.empty()) equipment += settings.Scope + " + CCD";
  if (CatalogueNamed(settings)) equipment += ", " + GetCatalogName(settings.StarCatalog) + " reference stars (J2000.0)";
  equipment += ".";
  // A negative longitude is printed as E and a positive one as W; a negative latitude as S. The p
  // cos value always gets "+", while p sin carries the sign of rhoSin in front of its absolute
  // value.
  std::vector<std::string> lines = {
      "",
      " " + settings.ObsName,
      std::string(60, ' ') + FormatInt(year, 4) + " " + monthName + " " + FormatInt(day),
      "   Observatory Code:  " + settings.ObsCode,
      "   Longitude:        " + FormatReal(std::abs(settings.Long), 6, 4) + kDegreeSign +
          (settings.Long < 0 ? "E" : "W") + "    p cos " + kPhi + "': +" + FormatReal(rhoCos, 7, 5),
      "   Latitude:         " + FormatReal(std::abs(settings.Lat), 6, 4) + kDegreeSign + (settings.Lat < 0 ? "S" : "N") +
          "    p sin " + kPhi + "': " + (rhoSin < 0 ? "-" : "+") + FormatReal(std::abs(rhoSin), 7, 5),
      "   Height:             " + FormatReal(settings.Height, 6, 1) + "m",
      "",
      equipment,
      "",
      " Postal adress:",
      "",
      "   " + settings.Name,
      "   " + settings.Street,
      "   " + settings.City,
      "   " + settings.Country,
      "",
      "",
      withUncertainties
          ? std::string("Object          Date    U.T.     R.A.  (2000.0)  Decl.  Uncertainties (") + '"' + ")"
          : " Object        Date    U.T.     R.A.  (2000.0)  Decl.   Mag.   Observer",
      std::string(79, kBoxLine),
  };
  return lines;
}

std::vector<std::string> CReportHeader(const InitDataType& settings, const ReportSettingsType& report,
                                       const std::string& observer, const std::string& stamp) {
  const std::string& email = report.EMail;
  std::string code = "XXX";
  // The code is taken from the first digit of ObsCode on, at most 8 characters: "Obs 123" gives
  // "123". "XXX" stands when ObsCode has no digit.
  const auto digit = settings.ObsCode.find_first_of("0123456789");
  if (digit != std::string::npos) code = settings.ObsCode.substr(digit, 8);
  std::vector<std::string> lines = {"", "COD " + code};
  std::string contact;
  // Trimmed parts that are not empty are joined with ", ", and the trimmed e-mail address follows
  // in brackets; the CON line is written only when something is left.
  for (const std::string& part : {settings.Name, settings.Street, settings.City, settings.Country}) {
    if (Trim(part).empty()) continue;
    contact += (contact.empty() ? "" : ", ") + Trim(part);
  }
  if (!Trim(email).empty()) contact += (contact.empty() ? "[" : " [") + Trim(email) + "]";
  if (!contact.empty()) lines.push_back("CON " + contact);
  // The observer fills both OBS and MEA; both lines are left out when no observer is known.
  if (!observer.empty()) lines.push_back("OBS " + observer);
  if (!observer.empty()) lines.push_back("MEA " + observer);
  if (!settings.Scope.empty()) lines.push_back("TEL " + settings.Scope + " + CCD");
  const std::optional<ReportCatalogue> catalogue = ReportCatalogueOf(settings.StarCatalog, report.TextCatalogCode);
  lines.push_back("NET " + (catalogue ? catalogue->net : std::string("???")));
  lines.push_back("ACK CREPORT file created " + stamp);
  if (!Trim(email).empty()) lines.push_back("AC2 " + Trim(email));
  lines.push_back("");
  return lines;
}

}  // namespace qv
