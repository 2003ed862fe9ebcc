/*
 * Turns one accepted measurement into the text each report file gets and checks whether the
 * 80-column file already holds it. ObjectToReport copies the setup's object and the image's date
 * and observer into a ReportedObject. ObservationFiles gives each file the header for setting it
 * up and its new lines; the ADES file is added only when no setting it needs is missing.
 * AlreadyReported reads CREPORT.TXT through the file system and compares it with the new
 * observation line.
 */
#include "reports/report_observation.h"

#include "core/text_utils.h"
#include "reports/ades_report.h"
#include "reports/report_lines.h"

namespace qv {

ReportedObject ObjectToReport(const ObservationSetup& setup, double ra_hours, double de_deg, float mag) {
  ReportedObject reported;
  // Without loaded elements, the name and short name stay empty and the comet flag stays false
  // unless a designation sets it.
  if (setup.elements != nullptr) {
    reported.name = setup.elements->Name;
    reported.shortName = setup.elements->ShortName;
    reported.comet = setup.elements->Comet;
  }
  reported.designation = setup.designation;
  // A designation decides the comet flag over the elements' flag.
  if (setup.designation) reported.comet = setup.designation->IsComet();
  reported.temporaryDesignation = setup.temporaryDesignation;
  reported.ra_hours = ra_hours;
  reported.de_deg = de_deg;
  reported.photometry = setup.photometry;
  reported.mag = mag;
  reported.date = setup.param.Date;
  reported.observer = setup.param.Observer;
  reported.imageFile = setup.imageFile;
  reported.stacked = setup.stacked;
  return reported;
}

std::vector<ReportFileText> ObservationFiles(const ObjectsInfoType& table, const ReducedObservation& reduced,
                                             const ObservationSetup& setup, const ReportDay& day) {
  // The measured object's place and magnitude are read at index No + 1 of the table's arrays.
  const int object = table.No + 1;
  const ReportedObject reported = ObjectToReport(setup, table.RaObs[object], table.DeObs[object], table.magObs[object]);
  const ReductionSummary& summary = reduced.summary;
  return ObservationFiles(reported,
                          {summary.meanDRa, summary.meanDDe, summary.rmsRA_arcsec, summary.rmsDec_arcsec,
                           LogEntry(reported, reduced.table, table.Pixels, table.ObjSigmas)},
                          setup, day);
}

std::vector<ReportFileText> ObservationFiles(const ReportedObject& object, const ObservationFigures& figures,
                                             const ObservationSetup& setup, const ReportDay& day) {
  const InitDataType& settings = setup.settings;
  // The observation line is made once: AREPORT.TXT takes its first 56 columns, so both files carry
  // the same designation and time columns.
  const std::string cReport = CReportLine(object, settings, setup.extraDigit);
  std::vector<ReportFileText> files = {
      {ReportFileName, ReportHeader(settings, day.year, day.month, day.day, false), {ReportLine(object, settings)}},
      {CReportFileName, CReportHeader(settings, setup.report, object.observer, day.stamp), {cReport}},
      {AReportFileName, ReportHeader(settings, day.year, day.month, day.day, true),
       {AReportLine(cReport, figures.meanDRa, figures.meanDDe)}},
      {LogFileName, {}, figures.logEntry},
  };
  // The centre rejects an ADES file without the facts its schema requires: no file rather
  // than a file it refuses.
  if (AdesMissingSettings(settings, setup.report, object.observer).empty()) {
    // The row and its notes are used for the file's first line and are also copied into the merge
    // function that AdesFileWithRow uses on a file already held.
    const std::string row =
        AdesRow(object, settings, setup.report, setup.extraDigit, figures.rmsRA_arcsec, figures.rmsDec_arcsec);
    const std::string notes = AdesNotes(object);
    // A file set up by a stacked measure has the notes column from the start.
    files.push_back({AdesFileName, AdesHeader(settings, object.observer, object.stacked),
                     {object.stacked ? row + "|" + notes : row},
                     [row, notes](const std::string& held) { return AdesFileWithRow(held, row, notes); }});
  }
  return files;
}

bool AlreadyReported(const std::vector<ReportFileText>& files, ReportFileSystem& fs) {
  // Zero-based: columns 1-12 hold the designation, and the 17 characters from index 15 are columns
  // 16-32, the date and time. Columns 13-15 are not compared, so a stacked and an unstacked
  // measure at the same time count as the same observation.
  constexpr std::size_t kDesignation = 12, kDateStart = 15, kDateLength = 17;
  const auto sameObservation = [&](const std::string& a, const std::string& b) {
    return a.size() >= kDateStart + kDateLength && b.size() >= kDateStart + kDateLength &&
           a.compare(0, kDesignation, b, 0, kDesignation) == 0 &&
           a.compare(kDateStart, kDateLength, b, kDateStart, kDateLength) == 0;
  };
  for (const ReportFileText& file : files) {
    if (file.name != CReportFileName || file.lines.empty()) continue;
    // A file that cannot be read counts as holding no earlier observation.
    const std::optional<std::string> held = fs.Read(file.name);
    if (!held) return false;
    // Only the first new line of CREPORT.TXT is compared; held lines shorter than 32 characters
    // never match.
    for (const std::string& line : SplitLines(*held))
      if (sameObservation(line, file.lines.front())) return true;
  }
  return false;
}

}  // namespace qv
