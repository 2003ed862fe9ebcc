// The report files' share of one accepted measurement: the header each file starts with and
// the lines the observation adds, in the order the files are written (REPORT.TXT,
// CREPORT.TXT, AREPORT.TXT, QUELVARA.LOG, ADES.PSV).
#pragma once

#include <vector>

#include "core/report_settings.h"
#include "measurement/measurement_reduction.h"
#include "measurement/report_files.h"
#include "measurement/report_lines.h"
#include "measurement/result_table.h"

namespace qv {

// `today` is the date of the system clock (year, month, day) for the headers of REPORT.TXT
// and AREPORT.TXT; `stamp` the date and time of the CREPORT.TXT header.
std::vector<ReportFileText> ObservationFiles(const ReportedObject& object, const ResultTable& table,
                                             const ReductionSummary& summary, const InitDataType& settings,
                                             const ReportSettingsType& report, bool extraDigit, int pixels, float objSigmas, int todayYear,
                                             int todayMonth, int todayDay, const std::string& stamp);

}  // namespace qv
