// The texts of the report files: REPORT.TXT (readable), CREPORT.TXT (the 80-column
// observation line of the Minor Planet Center), AREPORT.TXT (the observation with its
// uncertainties) and the log QUELVARA.LOG, with the headers written when a file is set up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/report_settings.h"
#include "core/settings.h"
#include "ephem/orbits/designation.h"
#include "images/image_param.h"
#include "observation/designation_text.h"
#include "observation/result_table.h"

namespace qv {

inline constexpr const char* ReportFileName = "REPORT.TXT";
inline constexpr const char* CReportFileName = "CREPORT.TXT";
inline constexpr const char* AReportFileName = "AREPORT.TXT";
inline constexpr const char* LogFileName = "QUELVARA.LOG";

// The object of one observation as the reports need it.
struct ReportedObject {
  std::string name;        // of the loaded elements; empty when none are loaded
  std::string shortName;   // Elem.ShortName; empty when none are loaded
  std::optional<orbits::Designation> designation;  // overrides the short name when set
  std::string temporaryDesignation;  // the observer's own, for an object without designation
  bool comet = false;
  double ra_hours = 0, de_deg = 0;
  bool photometry = false;
  float mag = 0;
  ImageDateTime date;
  std::string observer;    // of the image
  std::string imageFile;   // the image's file name with or without directory
  // Measured on a stack of frames: the note "K" in column 14 of the observation line and in
  // ADES's notes; `date` is then the stack's time.
  bool stacked = false;
};

// Columns 1..12 of the observation line from the DesignationCharacters of the short name:
// twelve full stops when nothing is left; a provisional designation (at most 6 characters,
// not starting with a digit, or a year and two letters) from column 6; a number (at most 5
// digits) zero-filled to 5; six characters starting with a digit as 5 + six blanks + the
// sixth; anything else right-aligned in 12.
std::string DesignationField(const std::string& shortName);

// Columns 1-12 of the observation line of `object`: the packed designation when it has one,
// the temporary designation from column 6, else DesignationField of the short name.
std::string ReportDesignationColumns(const ReportedObject& object);

// The note of a measure on a stack of frames, in column 14 of the observation line and in
// ADES's notes.
inline constexpr char kStackedNote = 'K';

// The 80-column observation line: column 13 blank (no discovery), column 14 the note of a
// stacked measure or blank, column 15 "C" (a CCD).
std::string CReportLine(const ReportedObject& object, const InitDataType& settings, bool extraDigit);
// The line of REPORT.TXT.
std::string ReportLine(const ReportedObject& object, const InitDataType& settings);
// The first 56 columns of the observation line and the mean residuals (arcseconds).
std::string AReportLine(const std::string& cReportLine, double meanDRa, double meanDDe);
// The block the log gets: the time and image, the result table with the centroid figures,
// and the blank lines around it.
std::vector<std::string> LogEntry(const ReportedObject& object, const ResultTable& table, int pixels,
                                  float objSigmas);

// The headers written when the files are set up (the log has none). `today` is the date of
// the system clock, `stamp` the date and time string of GetDateTimeStr.
std::vector<std::string> ReportHeader(const InitDataType& settings, int year, int month, int day,
                                      bool withUncertainties);
// The contact (CON: name and address of the settings, the e-mail address in brackets), the
// measurer (MEA: the image's observer) and the address of the acknowledgement (AC2) stand
// where those are filled. NET names the catalogue as the centre spells it, "???" when the
// settings do not tell which it is.
std::vector<std::string> CReportHeader(const InitDataType& settings, const ReportSettingsType& report,
                                       const std::string& observer, const std::string& stamp);

}  // namespace qv
