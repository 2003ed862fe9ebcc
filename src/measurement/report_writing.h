// Accept on the desktop: an observation's lines into the report files through the journal,
// with the questions and boxes of the desktop (catalogue code, designation, the same
// observation again, files that cannot be written, ADES.PSV left out). The measuring road,
// Measure with All Stars, the stack and the series all write this way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "observation/observation_reduction.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"
#include "reduction/objects_info.h"

namespace qv {

// Writes `files` when the observer wants them written again where they are already in the
// 80-column file; while the files cannot take them, asks to try again, choose another
// directory or give up. `adesMissing` (AdesMissingSettings) names what ADES.PSV still needs:
// a warning says so after the files were written. True when they were written.
bool WriteAcceptedFiles(const std::vector<ReportFileText>& files, const std::vector<std::string>& adesMissing);

// On Accept: the observation's lines (ObservationFiles of `table` and `reduced`) into the
// report files, after the catalogue code and the designation were asked where they are missing.
void WriteObservation(const ObjectsInfoType& table, const ReducedObservation& reduced, ObservationSetup setup);
// The same for files made by `filesFor` from the setup as the questions leave it (named) and
// the day of the headers.
void WriteObservation(
    ObservationSetup setup,
    const std::function<std::vector<ReportFileText>(const ObservationSetup& named, const ReportDay& day)>& filesFor);

}  // namespace qv
