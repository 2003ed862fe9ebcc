#include "measurement/report_observation.h"

#include "measurement/ades_report.h"

namespace qv {

std::vector<ReportFileText> ObservationFiles(const ReportedObject& object, const ResultTable& table,
                                             const ReductionSummary& summary, const InitDataType& settings,
                                             const ReportSettingsType& report, bool extraDigit, int pixels, float objSigmas, int todayYear,
                                             int todayMonth, int todayDay, const std::string& stamp) {
  const std::string cReport = CReportLine(object, settings, extraDigit);
  return {
      {ReportFileName, ReportHeader(settings, todayYear, todayMonth, todayDay, false), {ReportLine(object, settings)}},
      {CReportFileName, CReportHeader(settings, report.EMail, object.observer, stamp), {cReport}},
      {AReportFileName, ReportHeader(settings, todayYear, todayMonth, todayDay, true),
       {AReportLine(cReport, summary.meanDRa, summary.meanDDe)}},
      {LogFileName, {}, LogEntry(object, table, pixels, objSigmas)},
      {AdesFileName, AdesHeader(settings, object.observer),
       {AdesRow(object, settings, report, extraDigit, summary.meanDRa, summary.meanDDe)}},
  };
}

}  // namespace qv
