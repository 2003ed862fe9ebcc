// The report files change together or not at all, even when the program is killed half-way:
// before any file is touched, every change is written to a journal and synced; the changes
// are then made, and the journal is deleted last. A journal found later (after a crash) is
// carried out again to the end, so every file holds the observation and none holds part of
// it. Each change can be repeated safely: an append is made at the length the file had
// before it, a file started anew is written beside its name and renamed over it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The file operations of the report files; the host's by default, a test's to simulate a
// full disk or an unwritable directory.
class ReportFileSystem {
 public:
  virtual ~ReportFileSystem() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Nothing is at `path` or a file is: a file started anew can be renamed to it.
  virtual bool TakesAFile(const std::string& path) = 0;
  virtual bool Delete(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Appends and syncs; false when not all of it reached the disk (the file then holds what
  // it held before).
  virtual bool Append(const std::string& path, const std::string& bytes) = 0;
  virtual std::optional<std::uint64_t> Size(const std::string& path) = 0;
  virtual bool Truncate(const std::string& path, std::uint64_t size) = 0;
  virtual std::optional<std::string> Read(const std::string& path) = 0;
  // Writes the whole file, synced, replacing what was there only once all of it is written.
  virtual bool Write(const std::string& path, const std::string& bytes) = 0;
  // Makes the renames and deletions so far durable.
  virtual bool SyncDirectory() = 0;
};

ReportFileSystem& HostReportFileSystem();
// The host's files of `directory`, for report files and their journal kept there.
std::unique_ptr<ReportFileSystem> ReportFileSystemIn(const std::string& directory);

// One file's part of a change of the report files.
struct ReportFileChange {
  enum Kind {
    kAppend,        // `bytes` appended at `sizeBefore`
    kStartAnew,     // the file becomes `bytes`
    kStartAnewKeepingBackup,  // the same, the old file kept under its backup name
  };
  std::string name;
  Kind kind = kAppend;
  std::uint64_t sizeBefore = 0;
  std::string bytes;
};

inline constexpr const char* kReportJournalName = "QUELVARA.JNL";

// The backup name: the file name without its extension and ".OLD" (QUELVARA.LOG ->
// QUELVARA.OLD).
std::string BackupName(const std::string& name);
// Where a file started anew is written before it is renamed over its name.
std::string NewFileName(const std::string& name);

// The journal's bytes for `changes`, and back (nothing when the bytes are not a whole
// journal).
std::string EncodeReportJournal(const std::vector<ReportFileChange>& changes);
std::optional<std::vector<ReportFileChange>> DecodeReportJournal(const std::string& bytes);

// How a change of the report files ended: done, or the file that could not take it.
struct ReportChangeResult {
  enum Outcome {
    kDone,
    kJournalFailed,  // nothing was changed: the journal could not be written
    kCreateFailed,   // nothing was changed: `file` could not be started anew
    kAppendFailed,   // nothing was changed: `file` could not take the lines
    kUnfinished,     // the journal stays, so the change is completed the next time
  };
  Outcome outcome = kDone;
  std::string file;
};

// Makes `changes` through the journal; when a file fails before the point of no return,
// every file is put back as it was and the journal deleted.
ReportChangeResult ChangeReportFiles(const std::vector<ReportFileChange>& changes, ReportFileSystem& fs);

// The change a journal left by an interrupted or unfinished run holds, when there is one that
// reads whole.
std::optional<std::vector<ReportFileChange>> KeptReportChange(ReportFileSystem& fs);

// Carries out a journal left by an interrupted change. True when there was none or it was
// carried out; false when it is still there (the disk refused again).
bool RecoverReportFiles(ReportFileSystem& fs);
// What the observer is told when RecoverReportFiles fails.
std::string RecoveryFailedText();

}  // namespace qv
