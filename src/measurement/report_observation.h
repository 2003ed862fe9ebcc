// The report files' share of one accepted measurement: the header each file starts with and
// the lines the observation adds, in the order the files are written (REPORT.TXT,
// CREPORT.TXT, AREPORT.TXT, QUELVARA.LOG, ADES.PSV).
#pragma once

#include <vector>

#include "measurement/observation_reduction.h"
#include "measurement/observation_setup.h"
#include "measurement/report_files.h"
#include "reduction/objects_info.h"

namespace qv {

// The files of the observation `reduced` from `table` (both as ReduceObservation left them),
// the headers dated `day`. ADES.PSV is among them only when the settings hold what it needs
// (AdesMissingSettings is empty).
std::vector<ReportFileText> ObservationFiles(const ObjectsInfoType& table, const ReducedObservation& reduced,
                                             const ObservationSetup& setup, const ReportDay& day);

// True when the 80-column file already holds an observation of the same object at the same
// time as the one in `files` (the same frame accepted twice): designation in columns 1-12,
// date and time in columns 16-32.
bool AlreadyReported(const std::vector<ReportFileText>& files, ReportFileSystem& fs);

}  // namespace qv
