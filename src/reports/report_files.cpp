#include "reports/report_files.h"

#include <algorithm>
#include <optional>

#include "core/text_utils.h"

namespace qv {

namespace {

ReportFileChange ChangeFor(const ReportFileText& file, bool rewrite, ReportFileSystem& fs) {
  const std::string lines = JoinedWithCrLf(file.lines);
  const std::string anew = JoinedWithCrLf(file.header) + lines;
  if (rewrite) {
    return {file.name, fs.Exists(file.name) ? ReportFileChange::kStartAnewKeepingBackup : ReportFileChange::kStartAnew,
            0, anew};
  }
  // A file that holds nothing yet (never set up, or left empty by a full disk) gets its
  // header first: lines without it would be no report.
  const std::uint64_t size = fs.Size(file.name).value_or(0);
  if (size == 0) return {file.name, ReportFileChange::kStartAnew, 0, anew};
  if (file.fitToHeld) {
    const std::optional<std::string> held = fs.Read(file.name);
    if (held && held->size() == size) {
      const std::string fitted = file.fitToHeld(*held);
      // What only adds to the file is appended; a file whose held part changes is written
      // anew beside its name and renamed over it, so it is never half the one or the other.
      if (fitted.compare(0, held->size(), *held) == 0)
        return {file.name, ReportFileChange::kAppend, size, fitted.substr(held->size())};
      return {file.name, ReportFileChange::kStartAnew, 0, fitted};
    }
  }
  return {file.name, ReportFileChange::kAppend, size, lines};
}

std::string FailureText(const ReportChangeResult& result) {
  switch (result.outcome) {
    case ReportChangeResult::kDone: break;
    case ReportChangeResult::kJournalFailed:
    case ReportChangeResult::kCreateFailed:
      return "Cannot create " + result.file + ".\rThe observation was left out of all report files.";
    case ReportChangeResult::kAppendFailed:
      return "Cannot write " + result.file + ".\rThe observation was not fully written,\r"
             "so it was left out of all report files.";
    case ReportChangeResult::kUnfinished:
      return "Cannot finish writing " + result.file + ".\rThe observation is kept in " + kReportJournalName +
             "\rand written with the next one or at the next start.";
  }
  return {};
}

// Whether the change `kept` in the journal is the one that writes `files`: each file has its
// part there, ending in the observation's lines (a file fitted to what it holds by its name).
bool KeptChangeWrites(const std::vector<ReportFileChange>& kept, const std::vector<ReportFileText>& files) {
  for (const ReportFileText& file : files) {
    const auto change = std::find_if(kept.begin(), kept.end(),
                                     [&](const ReportFileChange& c) { return c.name == file.name; });
    if (change == kept.end()) return false;
    const std::string lines = JoinedWithCrLf(file.lines);
    if (!file.fitToHeld && (change->bytes.size() < lines.size() ||
                            change->bytes.compare(change->bytes.size() - lines.size(), lines.size(), lines) != 0))
      return false;
  }
  return kept.size() == files.size();
}

}  // namespace

bool WriteReportFiles(const std::vector<ReportFileText>& files, bool& firstSave, ReportFileSystem& fs,
                      ReportQuestions& questions) {
  // What an interrupted run left half-written comes first, so that the files agree.
  const auto kept = KeptReportChange(fs);
  if (!RecoverReportFiles(fs)) {
    questions.ShowError(RecoveryFailedText());
    return false;
  }
  // Trying again after "Cannot finish writing": finishing the change kept wrote this very
  // observation, and writing it once more would put it in every file twice (or, set up anew,
  // turn the backups into copies of the files).
  if (kept && KeptChangeWrites(*kept, files)) {
    firstSave = false;
    return true;
  }
  bool anyExists = false;
  for (const ReportFileText& file : files) anyExists = anyExists || fs.Exists(file.name);
  const bool rewrite = firstSave && (!anyExists || questions.AskRewrite());

  std::vector<ReportFileChange> changes;
  for (const ReportFileText& file : files) changes.push_back(ChangeFor(file, rewrite, fs));
  const ReportChangeResult result = ChangeReportFiles(changes, fs);
  if (result.outcome != ReportChangeResult::kDone) {
    questions.ShowError(FailureText(result));
    return false;
  }
  firstSave = false;
  return true;
}

}  // namespace qv
