// Writing an accepted observation to the report files: the files set up once per run (the
// rewrite question, the backups, the headers) and the lines appended to each, all as one
// change through the journal (report_journal.h): every file holds the observation or none
// does, and a file set up anew keeps its backup, even when the program is killed half-way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reports/report_journal.h"

namespace qv {

// What the report files ask and tell the observer.
class ReportQuestions {
 public:
  virtual ~ReportQuestions() = default;
  // "Report-Files and Log-File" / "already exist." / "Rewrite?": true for Yes.
  virtual bool AskRewrite() = 0;
  virtual void ShowError(const std::string& text) = 0;
};

// One file's part of an observation: its name, the header it starts with when it is set up
// (empty for the log) and the lines the observation appends.
struct ReportFileText {
  std::string name;
  std::vector<std::string> header;
  std::vector<std::string> lines;
  // For a file whose lines must fit what it holds (the columns of a table): the file's whole
  // text after the observation, from the text it holds. Unset: the lines are appended.
  std::function<std::string(const std::string& held)> fitToHeld = {};
};

// Appends the observation, first setting the files up when `firstSave`: asked whether to
// rewrite them when any exists, the files are started anew with their headers (the old ones
// kept as backups), otherwise appended to as they are. A file that is missing or empty
// starts with its header. Returns true when every file holds the observation; false after an
// error box, with every file as it was (firstSave then stays as it was).
bool WriteReportFiles(const std::vector<ReportFileText>& files, bool& firstSave, ReportFileSystem& fs,
                      ReportQuestions& questions);

}  // namespace qv
