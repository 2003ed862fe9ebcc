// What the modes of quelvara-reduce share: the frames of the command line, the settings and
// the orbit store they name, the texts of the summary tables, the progress bar and the
// writing of the reports.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/report_settings.h"
#include "core/settings.h"
#include "images/image_param.h"
#include "observation/observation_setup.h"
#include "reports/report_files.h"

namespace qv {

// The files a pattern's last part matches in its directory (FramesMatching); a name without
// wildcards stands for itself.
std::vector<std::string> ExpandFrames(const std::vector<std::string>& arguments);

// The settings of `path` and the report settings beside them; false after a message.
bool ReadSettings(const std::string& path, InitDataType& settings, ReportSettingsType& report, std::ostream& err);

// The orbit store: `given`, or that of the report settings, relative to the folder of the
// settings at `settingsPath`.
std::string StorePath(const std::string& given, const std::string& settingsPath, const ReportSettingsType& report);

// The file name of `path` without its directory.
std::string FrameName(const std::string& path);

// The time to the millisecond, as the frame gives it: rounding to whole seconds would have to
// carry into the minute, and cutting would show 17.999 s as 17.
std::string TimeText(const ImageDateTime& d);

// `value` (hours or degrees) as "hh mm ss.s" with `decimals` decimals of the seconds, signed
// when `sign`.
std::string Sexagesimal(double value, int decimals, bool sign);

// The headers are dated by the last frame's mid-exposure, so that the same frames give the
// same bytes on every run.
ReportDay DayOf(const std::vector<std::string>& sorted, const InitDataType& settings);

// The progress bar at `share` (0..1), drawn over itself.
void ShowBar(std::ostream& err, double share);

// Replaces the run's reports `names` in `output` (made when missing): they change together or
// not at all, through a journal kept there, which a run killed half-way leaves for the next
// one to carry out. An ADES.PSV of an earlier run goes when this run makes none, so the files
// never come from different runs. False after a message.
bool WriteReports(const std::vector<ReportFileText>& files, const std::vector<std::string>& names,
                  const std::string& output, std::ostream& err);

}  // namespace qv
