/*
 * Builds what one observation adds to each report file, and checks whether the C report already
 * holds it. The report, C report, A report and log are always among the files; the ADES file is
 * added only when the settings give its schema all it needs.
 */
#include "measurement/report_observation.h"

#include "core/text_utils.h"
#include "measurement/ades_report.h"
#include "measurement/report_lines.h"

namespace qv {

namespace {

// Names come from the orbital elements when there are any; a designation then overrides their
// comet flag.
ReportedObject ObjectToReport(const ObjectsInfoType& table, const ObservationSetup& setup) {
  const int object = table.No + 1;
  ReportedObject reported;
  if (setup.elements != nullptr) {
    reported.name = setup.elements->Name;
    reported.shortName = setup.elements->ShortName;
    reported.comet = setup.elements->Comet;
  }
  reported.designation = setup.designation;
  if (setup.designation) reported.comet = setup.designation->IsComet();
  reported.temporaryDesignation = setup.temporaryDesignation;
  reported.ra_hours = table.RaObs[object];
  reported.de_deg = table.DeObs[object];
  reported.photometry = setup.photometry;
  reported.mag = table.magObs[object];
  reported.date = setup.param.Date;
  reported.observer = setup.param.Observer;
  reported.imageFile = setup.imageFile;
  return reported;
}

}  // namespace

std::vector<ReportFileText> ObservationFiles(const ObjectsInfoType& table, const ReducedObservation& reduced,
                                             const ObservationSetup& setup, const ReportDay& day) {
  const ReportedObject object = ObjectToReport(table, setup);
  const InitDataType& settings = setup.settings;
  const ReductionSummary& summary = reduced.summary;
  // The C report line is built once because the A report line is derived from it with the mean
  // offsets.
  const std::string cReport = CReportLine(object, settings, setup.extraDigit);
  std::vector<ReportFileText> files = {
      {ReportFileName, ReportHeader(settings, day.year, day.month, day.day, false), {ReportLine(object, settings)}},
      {CReportFileName, CReportHeader(settings, setup.report, object.observer, day.stamp), {cReport}},
      {AReportFileName, ReportHeader(settings, day.year, day.month, day.day, true),
       {AReportLine(cReport, summary.meanDRa, summary.meanDDe)}},
      {LogFileName, {}, LogEntry(object, reduced.table, table.Pixels, table.ObjSigmas)},
  };
  // The centre rejects an ADES file without the facts its schema requires: no file rather
  // than a file it refuses.
  if (AdesMissingSettings(settings, setup.report, object.observer).empty()) {
    files.push_back({AdesFileName, AdesHeader(settings, object.observer),
                     {AdesRow(object, settings, setup.report, setup.extraDigit, summary.rmsRA_arcsec,
                              summary.rmsDec_arcsec)}});
  }
  return files;
}

// Only the C report is searched, and only its first new line is compared.
bool AlreadyReported(const std::vector<ReportFileText>& files, ReportFileSystem& fs) {
  constexpr std::size_t kDesignation = 12, kDateStart = 15, kDateLength = 17;
  // Two lines match on the first 12 characters and on characters 15 to 31; any line shorter than
  // 32 characters never matches.
  const auto sameObservation = [&](const std::string& a, const std::string& b) {
    return a.size() >= kDateStart + kDateLength && b.size() >= kDateStart + kDateLength &&
           a.compare(0, kDesignation, b, 0, kDesignation) == 0 &&
           a.compare(kDateStart, kDateLength, b, kDateStart, kDateLength) == 0;
  };
  for (const ReportFileText& file : files) {
    if (file.name != CReportFileName || file.lines.empty()) continue;
    const std::optional<std::string> held = fs.Read(file.name);
    // A C report that cannot be read counts as holding nothing, so the observation is treated as
    // new.
    if (!held) return false;
    for (const std::string& line : SplitLines(*held))
      if (sameObservation(line, file.lines.front())) return true;
  }
  return false;
}

}  // namespace qv
