// Writing an accepted observation to the report files: the files set up once per run (the
// rewrite question, the backups, the headers), then the lines appended to each. An
// observation counts as written only when every file holds it; when one of them cannot
// take it, the lines already appended to the others are taken out again, so the files never
// disagree and never lose what they held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The file operations the report files use; the host's by default, a test's to simulate a
// full disk.
class ReportFileSystem {
 public:
  virtual ~ReportFileSystem() = default;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool Delete(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Create(const std::string& path) = 0;
  // Appends and flushes; false when not all of it reached the disk (the file then holds
  // what it held before).
  virtual bool Append(const std::string& path, const std::string& bytes) = 0;
  virtual std::optional<std::uint64_t> Size(const std::string& path) = 0;
  virtual bool Truncate(const std::string& path, std::uint64_t size) = 0;
};

ReportFileSystem& HostReportFileSystem();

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
};

// The backup name: the file name without its extension and ".OLD" (QUELVARA.LOG ->
// QUELVARA.OLD).
std::string BackupName(const std::string& name);

// Sets the files up when `firstSave` (see above) and appends the observation. When the
// observer keeps the existing files, those are appended to as they are and the missing ones
// are set up with their headers. Returns true
// when every file holds the observation; false after an error box (nothing appended then),
// or when a file could not be created (firstSave stays true).
bool WriteReportFiles(const std::vector<ReportFileText>& files, bool& firstSave, ReportFileSystem& fs,
                      ReportQuestions& questions);

}  // namespace qv
