#include "reports/report_journal.h"

#include <utility>

#include "platform/base/numeric.h"
#include "platform/host/files.h"

namespace qv {

namespace {

constexpr const char* kJournalTitle = "QUELVARA REPORT JOURNAL 1";

// The host's files of one directory: names are taken relative to it.
class HostFiles final : public ReportFileSystem {
 public:
  explicit HostFiles(std::string directory) : directory_(std::move(directory)) {}
  bool Exists(const std::string& path) override { return FileExists(In(path)); }
  bool TakesAFile(const std::string& path) override { return PathTakesAFile(In(path)); }
  bool Delete(const std::string& path) override { return DeleteFile(In(path)); }
  bool Rename(const std::string& from, const std::string& to) override { return RenameFile(In(from), In(to)); }
  bool Append(const std::string& path, const std::string& bytes) override { return AppendToFile(In(path), bytes); }
  std::optional<std::uint64_t> Size(const std::string& path) override { return FileSize(In(path)); }
  bool Truncate(const std::string& path, std::uint64_t size) override { return TruncateFile(In(path), size); }
  std::optional<std::string> Read(const std::string& path) override { return ReadWholeFile(In(path)); }
  bool Write(const std::string& path, const std::string& bytes) override { return WriteFileReplacing(In(path), bytes); }
  bool SyncDirectory() override { return qv::SyncDirectory(directory_.empty() ? "." : directory_); }

 private:
  std::string In(const std::string& path) const {
    return directory_.empty() || (!path.empty() && path.front() == '/') ? path : directory_ + "/" + path;
  }
  std::string directory_;
};

const char* KindName(ReportFileChange::Kind kind) {
  switch (kind) {
    case ReportFileChange::kAppend: return "append";
    case ReportFileChange::kStartAnew: return "anew";
    case ReportFileChange::kStartAnewKeepingBackup: return "anew-backup";
  }
  return "append";
}

std::optional<ReportFileChange::Kind> KindOf(const std::string& name) {
  for (auto kind : {ReportFileChange::kAppend, ReportFileChange::kStartAnew, ReportFileChange::kStartAnewKeepingBackup})
    if (name == KindName(kind)) return kind;
  return std::nullopt;
}

// Reads the journal front to back; every read fails once the bytes give out.
class JournalReader {
 public:
  explicit JournalReader(const std::string& bytes) : bytes_(bytes) {}
  std::optional<std::string> Line() {
    const std::size_t end = bytes_.find('\n', at_);
    if (end == std::string::npos) return std::nullopt;
    std::string line = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    return line;
  }
  std::optional<std::uint64_t> Number() {
    const auto line = Line();
    if (!line || line->empty() || line->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const Conversion<std::int64_t> number = ParseInt(*line);
    if (!number.ok() || number.value < 0) return std::nullopt;
    return static_cast<std::uint64_t>(number.value);
  }
  std::optional<std::string> Bytes(std::uint64_t length) {
    if (length > bytes_.size() - at_ || bytes_.size() - at_ - length < 1 || bytes_[at_ + length] != '\n')
      return std::nullopt;
    std::string bytes = bytes_.substr(at_, length);
    at_ += length + 1;
    return bytes;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

bool HoldsExactly(ReportFileSystem& fs, const std::string& name, const std::string& bytes) {
  const auto contents = fs.Read(name);
  return contents && *contents == bytes;
}

// Renames a file started anew, written beside its name, over it; the old file becomes the
// backup where the change keeps one.
bool MoveIntoPlace(const ReportFileChange& change, ReportFileSystem& fs) {
  if (change.kind == ReportFileChange::kStartAnewKeepingBackup && fs.Exists(change.name) &&
      !fs.Rename(change.name, BackupName(change.name)))
    return false;
  return fs.Rename(NewFileName(change.name), change.name);
}

// Brings one file to what the change makes of it, from whatever point an interrupted run
// reached; repeating it changes nothing more.
bool CompleteChange(const ReportFileChange& change, ReportFileSystem& fs) {
  if (change.kind == ReportFileChange::kAppend) {
    const std::uint64_t size = fs.Size(change.name).value_or(0);
    if (size == change.sizeBefore + change.bytes.size()) {
      const auto contents = fs.Read(change.name);
      if (contents && contents->compare(change.sizeBefore, std::string::npos, change.bytes) == 0) return true;
    }
    if (size > change.sizeBefore && !fs.Truncate(change.name, change.sizeBefore)) return false;
    return fs.Append(change.name, change.bytes);
  }
  // The file beside the name is written whole or not at all, so one that holds the bytes is
  // ready to be renamed; without it, the name holding them means the rename was made.
  const std::string fresh = NewFileName(change.name);
  if (!fs.Exists(fresh) && HoldsExactly(fs, change.name, change.bytes)) return true;
  if (!HoldsExactly(fs, fresh, change.bytes) && !fs.Write(fresh, change.bytes)) return false;
  return MoveIntoPlace(change, fs);
}

// Gives back what a failed change made before its point of no return: the lines appended and
// the files written beside their names.
void TakeBack(const std::vector<ReportFileChange>& changes, std::size_t made, ReportFileSystem& fs) {
  for (std::size_t i = 0; i < made; ++i) {
    const ReportFileChange& change = changes[i];
    if (change.kind == ReportFileChange::kAppend) {
      fs.Truncate(change.name, change.sizeBefore);
    } else {
      fs.Delete(NewFileName(change.name));
    }
  }
  fs.Delete(kReportJournalName);
  fs.SyncDirectory();
}

}  // namespace

ReportFileSystem& HostReportFileSystem() {
  static HostFiles files{""};
  return files;
}

std::unique_ptr<ReportFileSystem> ReportFileSystemIn(const std::string& directory) {
  return std::make_unique<HostFiles>(directory);
}

std::string BackupName(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".OLD";
}

std::string NewFileName(const std::string& name) { return name + ".NEW"; }

std::string EncodeReportJournal(const std::vector<ReportFileChange>& changes) {
  std::string bytes = std::string(kJournalTitle) + "\n" + std::to_string(changes.size()) + "\n";
  for (const ReportFileChange& change : changes) {
    bytes += change.name + "\n" + KindName(change.kind) + "\n" + std::to_string(change.sizeBefore) + "\n" +
             std::to_string(change.bytes.size()) + "\n" + change.bytes + "\n";
  }
  return bytes + "end\n";
}

std::optional<std::vector<ReportFileChange>> DecodeReportJournal(const std::string& bytes) {
  JournalReader reader(bytes);
  if (reader.Line() != kJournalTitle) return std::nullopt;
  const auto count = reader.Number();
  if (!count) return std::nullopt;
  std::vector<ReportFileChange> changes;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto name = reader.Line();
    const auto kindName = reader.Line();
    const auto kind = kindName ? KindOf(*kindName) : std::nullopt;
    const auto sizeBefore = reader.Number();
    const auto length = reader.Number();
    const auto content = length ? reader.Bytes(*length) : std::nullopt;
    // A name is one of the program's own file names: never a path.
    if (!name || name->empty() || name->find('/') != std::string::npos || !kind || !sizeBefore || !content)
      return std::nullopt;
    changes.push_back({*name, *kind, *sizeBefore, *content});
  }
  if (reader.Line() != "end" || !reader.AtEnd()) return std::nullopt;
  return changes;
}

ReportChangeResult ChangeReportFiles(const std::vector<ReportFileChange>& changes, ReportFileSystem& fs) {
  if (!fs.Write(kReportJournalName, EncodeReportJournal(changes)) || !fs.SyncDirectory()) {
    fs.Delete(kReportJournalName);
    return {ReportChangeResult::kJournalFailed, kReportJournalName};
  }
  // Whatever can fail for want of room comes first: the files started anew are written beside
  // their names, the lines appended. Until then every file can be put back.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const ReportFileChange& change = changes[i];
    const bool appended = change.kind == ReportFileChange::kAppend;
    if (appended ? fs.Append(change.name, change.bytes)
                 : fs.TakesAFile(change.name) && fs.Write(NewFileName(change.name), change.bytes))
      continue;
    TakeBack(changes, i, fs);
    return {appended ? ReportChangeResult::kAppendFailed : ReportChangeResult::kCreateFailed, change.name};
  }
  // The renames that follow need no room; an interruption is completed from the journal.
  for (const ReportFileChange& change : changes) {
    if (change.kind != ReportFileChange::kAppend && !MoveIntoPlace(change, fs))
      return {ReportChangeResult::kUnfinished, change.name};
  }
  if (!fs.SyncDirectory() || !fs.Delete(kReportJournalName) || !fs.SyncDirectory())
    return {ReportChangeResult::kUnfinished, kReportJournalName};
  return {};
}

std::optional<std::vector<ReportFileChange>> KeptReportChange(ReportFileSystem& fs) {
  const auto bytes = fs.Read(kReportJournalName);
  return bytes ? DecodeReportJournal(*bytes) : std::nullopt;
}

bool RecoverReportFiles(ReportFileSystem& fs) {
  // A journal that was never renamed into place stands for a change that never began.
  fs.Delete(std::string(kReportJournalName) + ".new");
  if (!fs.Exists(kReportJournalName)) return true;
  const auto bytes = fs.Read(kReportJournalName);
  if (!bytes) return false;
  const auto changes = DecodeReportJournal(*bytes);
  // The journal is renamed into place whole, so a damaged one was damaged on the disk; it
  // is kept aside for the observer rather than carried out.
  if (!changes) return fs.Rename(kReportJournalName, std::string(kReportJournalName) + ".BAD");
  for (const ReportFileChange& change : *changes) {
    if (!CompleteChange(change, fs)) return false;
    // A file started anew is written under a temporary name beside its own first: a run killed
    // while writing it leaves that behind.
    if (change.kind != ReportFileChange::kAppend) fs.Delete(NewFileName(change.name) + ".new");
  }
  return fs.SyncDirectory() && fs.Delete(kReportJournalName) && fs.SyncDirectory();
}

std::string RecoveryFailedText() {
  return std::string("Cannot finish the observation kept in ") + kReportJournalName +
         ".\rThe report files are left as they are.";
}

}  // namespace qv
