#include "measurement/report_files.h"

#include "platform/host/files.h"

namespace qv {

namespace {

class HostFiles final : public ReportFileSystem {
 public:
  bool Exists(const std::string& path) override { return FileExists(path); }
  bool Delete(const std::string& path) override { return DeleteFile(path); }
  bool Rename(const std::string& from, const std::string& to) override { return RenameFile(from, to); }
  bool Create(const std::string& path) override { return CreateFile(path); }
  bool Append(const std::string& path, const std::string& bytes) override { return AppendToFile(path, bytes); }
  std::optional<std::uint64_t> Size(const std::string& path) override { return FileSize(path); }
  bool Truncate(const std::string& path, std::uint64_t size) override { return TruncateFile(path, size); }
};

// Lines ended by carriage return and line feed.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Moves the old file to its backup name, creates the file anew and writes its header.
bool SetUpFile(const ReportFileText& file, ReportFileSystem& fs) {
  const std::string backup = BackupName(file.name);
  if (fs.Exists(file.name)) {
    if (fs.Exists(backup)) fs.Delete(backup);
    if (!fs.Rename(file.name, backup)) return false;
  }
  if (!fs.Create(file.name)) return false;
  return file.header.empty() || fs.Append(file.name, JoinLines(file.header));
}

bool SetUpFiles(const std::vector<ReportFileText>& files, bool& firstSave, ReportFileSystem& fs,
                ReportQuestions& questions) {
  bool anyExists = false;
  for (const ReportFileText& file : files) anyExists = anyExists || fs.Exists(file.name);
  // Kept, the files are appended to as they are; a file that is not there yet still starts
  // with its header (a table without its header blocks would be no report at all).
  const bool keepExisting = anyExists && !questions.AskRewrite();
  for (const ReportFileText& file : files) {
    if (keepExisting && fs.Exists(file.name)) continue;
    if (!SetUpFile(file, fs)) {
      questions.ShowError("Cannot create " + file.name + ".");
      return false;
    }
  }
  firstSave = false;
  return true;
}

}  // namespace

ReportFileSystem& HostReportFileSystem() {
  static HostFiles files;
  return files;
}

std::string BackupName(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".OLD";
}

bool WriteReportFiles(const std::vector<ReportFileText>& files, bool& firstSave, ReportFileSystem& fs,
                      ReportQuestions& questions) {
  if (firstSave && !SetUpFiles(files, firstSave, fs, questions)) return false;

  // The length of each file before the observation, to take it out again (0 for a file
  // that is not there yet: it is created by the append).
  std::vector<std::uint64_t> before;
  for (const ReportFileText& file : files) before.push_back(fs.Size(file.name).value_or(0));
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (fs.Append(files[i].name, JoinLines(files[i].lines))) continue;
    for (std::size_t k = 0; k < i; ++k) fs.Truncate(files[k].name, before[k]);
    questions.ShowError("Cannot write " + files[i].name + ".\rThe observation was not fully written,\r"
                        "so it was left out of all report files.");
    return false;
  }
  return true;
}

}  // namespace qv
