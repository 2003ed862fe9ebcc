// The observation in the ADES pipe-separated form (PSV, version 2022) that the Minor Planet
// Center prefers today: header blocks for the observatory, the submitter, the observers,
// the measurers and the telescope, then a table with one row per observation, carrying the
// 1-sigma uncertainty of the position.
#pragma once

#include <string>
#include <vector>

#include "core/report_settings.h"
#include "core/settings.h"
#include "reports/report_lines.h"

namespace qv {

inline constexpr const char* AdesFileName = "ADES.PSV";

// The table's columns, in the order of the schema.
inline constexpr const char* kAdesColumns =
    "permID|provID|trkSub|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|band|photCat";

// The notes column after kAdesColumns. Only a file that holds a stacked measure has it, so
// that the files of single frames keep their columns.
inline constexpr const char* kAdesNotesColumn = "notes";

// How the object is named in the table: a number (permID), a provisional designation
// (provID, unpacked: "1998 XB", "C/1995 O1"), or the observer's own name (trkSub).
struct AdesDesignation {
  std::string permID, provID, trkSub;
};
// From the short name of the elements, by the rules of the observation line; without
// elements the object is trkSub "Object".
AdesDesignation AdesDesignationOf(const std::string& shortName);

// The observatory code of the reports: ObsCode from its first digit (or letter) on, blanks
// cut off; "XXX" when it holds none.
std::string AdesStationCode(const std::string& obsCode);

// "John Henry Smith" -> "J. H. Smith"; a name already in that form stays.
std::string InitialsAndSurname(const std::string& name);

// The submitter: the name of the settings, else the image's observer; the measurer (and
// observer) the other way round. Both as initials and surname; empty when neither is known.
std::string AdesSubmitter(const InitDataType& settings, const std::string& observer);
std::string AdesMeasurer(const InitDataType& settings, const std::string& observer);

// What the centre's schema requires and the settings do not give: a valid station code, a
// name, the telescope's design and aperture (read from the telescope of the settings,
// "0.35-m f/10 Schmidt-Cassegrain"), the catalogue's code. Each entry names the setting
// for the observer; empty when ADES.PSV can be written.
std::vector<std::string> AdesMissingSettings(const InitDataType& settings, const ReportSettingsType& report,
                                             const std::string& observer);

// The header: version line and the blocks (`observer` is the image's observer, who also
// measured), ending with the column line of the table, with the notes column when
// `notesColumn`. Valid only when AdesMissingSettings is empty.
std::vector<std::string> AdesHeader(const InitDataType& settings, const std::string& observer,
                                    bool notesColumn = false);

// An uncertainty as the table carries it (arcseconds): two significant digits ("0.23",
// "1.2", "12"), never 0 (the schema wants it positive: anything below 0.0001" is written as
// that) and at most 7 characters.
std::string AdesUncertainty(double arcsec);

// One row of the table. `rmsRA_arcsec` and `rmsDec_arcsec` are the 1-sigma random error of
// the object's place (right ascension times cos declination, declination), always written.
// The row has no notes column: AdesNotes and AdesFileWithRow add it where it belongs.
// Valid only when AdesMissingSettings is empty.
std::string AdesRow(const ReportedObject& object, const InitDataType& settings, const ReportSettingsType& report,
                    bool extraDigit, double rmsRA_arcsec, double rmsDec_arcsec);

// The notes of the row of `object`: "K" for a stacked measure, else empty.
std::string AdesNotes(const ReportedObject& object);

// ADES.PSV as it becomes when `row` (made without the notes column) is added to what the file
// holds (`held`, lines ended by CR LF), `notes` being the row's notes ("" for none). The file
// has one table, so the row takes the file's columns: an empty notes value where the file
// has notes; a row with notes given to a file without them adds the column to the table,
// with an empty value in each row already there.
std::string AdesFileWithRow(const std::string& held, const std::string& row, const std::string& notes);

}  // namespace qv
