// The report files' share of one accepted measurement: the header each file starts with and
// the lines the observation adds, in the order the files are written (REPORT.TXT,
// CREPORT.TXT, AREPORT.TXT, QUELVARA.LOG, ADES.PSV).
#pragma once

#include <string>
#include <vector>

#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"
#include "reports/report_lines.h"
#include "reduction/objects_info.h"

namespace qv {

// The files of the observation `reduced` from `table` (both as ReduceObservation left them),
// the headers dated `day`. ADES.PSV is among them only when the settings hold what it needs
// (AdesMissingSettings is empty).
std::vector<ReportFileText> ObservationFiles(const ObjectsInfoType& table, const ReducedObservation& reduced,
                                             const ObservationSetup& setup, const ReportDay& day);

// What the files of an observation carry besides the object: the mean residuals of the
// reference stars (AREPORT.TXT), the 1-sigma error of the object's place (ADES.PSV; right
// ascension times cos declination, declination; arcseconds) and the log's block.
struct ObservationFigures {
  double meanDRa = 0, meanDDe = 0;
  double rmsRA_arcsec = 0, rmsDec_arcsec = 0;
  std::vector<std::string> logEntry;
};

// The files of `object` with `figures` (the same files and rules as above).
std::vector<ReportFileText> ObservationFiles(const ReportedObject& object, const ObservationFigures& figures,
                                             const ObservationSetup& setup, const ReportDay& day);

// `setup`'s object at the place (hours, degrees) and magnitude measured, as the reports name it.
ReportedObject ObjectToReport(const ObservationSetup& setup, double ra_hours, double de_deg, float mag);

// True when the 80-column file already holds an observation of the same object at the same
// time as the one in `files` (the same frame accepted twice): designation in columns 1-12,
// date and time in columns 16-32.
bool AlreadyReported(const std::vector<ReportFileText>& files, ReportFileSystem& fs);

}  // namespace qv
