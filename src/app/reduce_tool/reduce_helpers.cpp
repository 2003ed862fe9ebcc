/*
 * Helpers that the modes of the reduce tool call in turn. ExpandFrames turns command-line patterns
 * into files. ReadSettings and StorePath find the settings, the report settings and the orbit
 * store. DayOf dates the reports, TimeText, Sexagesimal and ShowBar shape the terminal output, and
 * WriteReports puts the report files in place through the report journal. The functions keep no
 * state of their own, and the folder of the settings path is what ReadSettings and StorePath
 * resolve relative names against.
 */
#include "app/reduce_tool/reduce_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/text_utils.h"
#include "night/frame_patterns.h"
#include "night/series_measurement.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "reports/ades_report.h"
#include "reports/report_journal.h"
#include "reports/report_lines.h"

namespace qv {

std::vector<std::string> ExpandFrames(const std::vector<std::string>& arguments) {
  std::vector<std::string> frames;
  for (const std::string& argument : arguments) {
    const std::size_t slash = argument.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : argument.substr(0, slash + 1);
    const std::string mask = argument.substr(slash == std::string::npos ? 0 : slash + 1);
    if (mask.find_first_of("*?") == std::string::npos) {
      // A plain name is passed on without checking that the file exists.
      frames.push_back(argument);
      continue;
    }
    const std::vector<std::string> matching = FramesMatching(directory, mask);
    frames.insert(frames.end(), matching.begin(), matching.end());
  }
  return frames;
}

bool ReadSettings(const std::string& path, InitDataType& settings, ReportSettingsType& report, std::ostream& err) {
  // Defaults come first, so settings that are missing or damaged in the file keep their default
  // values.
  settings.SetDefaults();
  const std::optional<std::string> contents = ReadWholeFile(path);
  if (!contents) {
    err << "quelvara-reduce: cannot read the settings " << path << ".\n";
    return false;
  }
  const std::vector<std::string> lines = SplitLines(*contents);
  // An empty file, or a first line shorter than two characters, is refused outright. Damaged lines
  // further on only fall back to their defaults.
  if (lines.empty() || lines[0].size() < 2) {
    err << "quelvara-reduce: the settings " << path << " are damaged.\n";
    return false;
  }
  for (int line : settings.Parse(*contents))
    err << "quelvara-reduce: " << path << ", line " << line << ": damaged, its default taken.\n";
  // The report settings are reset, then overlaid from the optional file beside the settings. If
  // that file is absent, the defaults stay without any message.
  report = ReportSettingsType{};
  const std::string additions = DirectoryOf(path) + kReportSettingsFileName;
  if (const std::optional<std::string> text = ReadWholeFile(additions)) {
    for (int line : report.Parse(*text))
      err << "quelvara-reduce: " << additions << ", line " << line << ": damaged, its default taken.\n";
  }
  return true;
}

std::string StorePath(const std::string& given, const std::string& settingsPath, const ReportSettingsType& report) {
  // A store given on the command line is used as it stands.
  if (!given.empty()) return given;
  const std::string& stored = report.OrbitStore.empty() ? std::string(kDefaultOrbitStorePath) : report.OrbitStore;
  // An absolute path is kept; a relative one is joined to the folder of the settings path.
  return stored.front() == '/' ? stored : DirectoryOf(settingsPath) + stored;
}

std::string FrameName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TimeText(const ImageDateTime& d) {
  return FormatInt(d.Year) + "-" + ZeroPadInt(d.Month, 2) + "-" + ZeroPadInt(d.Day, 2) + " " + ZeroPadInt(d.Hour, 2) +
         ":" + ZeroPadInt(d.Min, 2) + ":" + ZeroPadInt(d.Sec, 2) + "." + ZeroPadInt(d.Msec, 3);
}

std::string Sexagesimal(double value, int decimals, bool sign) {
  const double a = std::fabs(value);
  const double unit = std::pow(10.0, decimals);
  // Rounded once, in units of the last decimal, so carries reach the minutes and the whole part.
  // For example, with one decimal, 12.99999 gives 468000 tenths of a second, which prints as "13
  // 00 00.0" rather than "12 59 60.0".
  const long long total = std::llround(a * 3600.0 * unit);
  const long long whole = total / static_cast<long long>(3600 * unit);
  const long long minutes = total / static_cast<long long>(60 * unit) % 60;
  const double seconds = (total % static_cast<long long>(60 * unit)) / unit;
  char text[40];
  // The sign comes from `value`, not `a`, so -0.5 with one decimal gives "-00 30 00.0" even though
  // its whole part is 0.
  std::snprintf(text, sizeof text, "%s%02lld %02lld %0*.*f", sign ? (value < 0 ? "-" : "+") : "", whole, minutes,
                decimals + 3, decimals, seconds);
  return text;
}

ReportDay DayOf(const std::vector<std::string>& sorted, const InitDataType& settings) {
  ImageDateTime last;
  // Walks back from the last frame to the first one that has a mid-exposure. If no frame has one,
  // `last` stays default-constructed.
  for (auto frame = sorted.rbegin(); frame != sorted.rend(); ++frame) {
    if (const std::optional<ImageDateTime> date = MidExposureOf(*frame, settings)) {
      last = *date;
      break;
    }
  }
  return {last.Year, last.Month, last.Day,
          FormatInt(last.Year) + " " + ZeroPadInt(last.Month, 2) + " " + ZeroPadInt(last.Day, 2) + ", " +
              ZeroPadInt(last.Hour, 2) + ":" + ZeroPadInt(last.Min, 2) + ":" + ZeroPadInt(last.Sec, 2)};
}

void ShowBar(std::ostream& err, double share) {
  constexpr int kWidth = 40;
  // The bar is cut and the percentage rounded; for example, share 0.5 fills 20 of the 40 cells and
  // shows " 50%".
  const int filled = static_cast<int>(share * kWidth);
  // The carriage return goes back to the start of the line, so each call draws over the last one.
  err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
      << FormatInt(static_cast<int>(share * 100 + 0.5), 3) << "%" << std::flush;
}

bool WriteReports(const std::vector<ReportFileText>& files, const std::vector<std::string>& names,
                  const std::string& output, std::ostream& err) {
  std::error_code error;
  // The error_code overload keeps create_directories from throwing; a folder that already exists
  // is no error.
  std::filesystem::create_directories(output, error);
  const std::unique_ptr<ReportFileSystem> fs = ReportFileSystemIn(output);
  // A change left half-done by a killed run is carried out before a new one starts. One that
  // cannot be completed stops the writing.
  if (!RecoverReportFiles(*fs)) {
    err << "quelvara-reduce: " << WithTrailingSlash(output) << kReportJournalName
        << " holds an unfinished change that cannot be completed; no report written.\n";
    return false;
  }
  std::vector<ReportFileChange> changes;
  for (const ReportFileText& file : files) {
    if (std::find(names.begin(), names.end(), file.name) == names.end()) continue;
    // Each file named in `names` is replaced whole by its header and lines joined with CR LF; the
    // others are skipped.
    changes.push_back({file.name, ReportFileChange::kStartAnew, 0, JoinedWithCrLf(file.header) + JoinedWithCrLf(file.lines)});
  }
  const bool ades = std::any_of(changes.begin(), changes.end(), [](const ReportFileChange& c) { return c.name == AdesFileName; });
  // An ADES.PSV left from an earlier run is removed before the change when this run writes none.
  if (!ades && fs->Exists(AdesFileName) && !fs->Delete(AdesFileName)) {
    err << "quelvara-reduce: cannot remove the earlier " << WithTrailingSlash(output) << AdesFileName << "; no report written.\n";
    return false;
  }
  const ReportChangeResult result = ChangeReportFiles(changes, *fs);
  // kUnfinished means the journal still holds the change, so the message says the next run
  // finishes it.
  if (result.outcome == ReportChangeResult::kDone) return true;
  err << "quelvara-reduce: cannot write " << WithTrailingSlash(output) << result.file
      << (result.outcome == ReportChangeResult::kUnfinished ? "; the change is finished by the next run.\n"
                                                             : "; no report written.\n");
  return false;
}

}  // namespace qv
