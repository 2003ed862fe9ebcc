// Feeds arbitrary bytes as the journal of the report files (QUELVARA.JNL), found after a
// crash beside report files of the program's own, and recovers on an in-memory file system.
// A journal that decodes must encode to bytes that decode to the same changes; recovery must end with the journal
// gone or report that it stayed, and must touch no file the journal does not name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reports/report_journal.h"

namespace {

class MemoryFiles final : public qv::ReportFileSystem {
 public:
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  bool TakesAFile(const std::string&) override { return true; }
  bool Delete(const std::string& path) override { return files.erase(path) != 0; }
  bool Rename(const std::string& from, const std::string& to) override {
    const auto found = files.find(from);
    if (found == files.end()) return false;
    std::string bytes = found->second;
    files.erase(found);
    files[to] = std::move(bytes);
    return true;
  }
  bool Append(const std::string& path, const std::string& bytes) override {
    files[path] += bytes;
    return true;
  }
  std::optional<std::uint64_t> Size(const std::string& path) override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second.size();
  }
  bool Truncate(const std::string& path, std::uint64_t size) override {
    const auto found = files.find(path);
    if (found == files.end()) return false;
    found->second.resize(size);
    return true;
  }
  std::optional<std::string> Read(const std::string& path) override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool Write(const std::string& path, const std::string& bytes) override {
    files[path] = bytes;
    return true;
  }
  bool SyncDirectory() override { return true; }

  std::map<std::string, std::string> files;
};

bool SameChanges(const std::vector<qv::ReportFileChange>& a,
                 const std::vector<qv::ReportFileChange>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].kind != b[i].kind || a[i].sizeBefore != b[i].sizeBefore ||
        a[i].bytes != b[i].bytes) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string journal(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<qv::ReportFileChange>> changes =
      qv::DecodeReportJournal(journal);
  std::set<std::string> named = {qv::kReportJournalName};
  if (changes) {
    const auto again = qv::DecodeReportJournal(qv::EncodeReportJournal(*changes));
    if (!again || !SameChanges(*again, *changes)) __builtin_trap();
    for (const qv::ReportFileChange& change : *changes) {
      named.insert({change.name, qv::NewFileName(change.name), qv::BackupName(change.name)});
    }
  }
  MemoryFiles fs;
  fs.files = {{"REPORT.TXT", "COD 000\n"}, {"QUELVARA.LOG", "log\n"}, {"CREPORT.TXT", ""},
              {"UNRELATED.DAT", "keep\n"}};
  fs.files[qv::kReportJournalName] = journal;
  const bool recovered = qv::RecoverReportFiles(fs);
  if (recovered == fs.Exists(qv::kReportJournalName)) __builtin_trap();
  if (!named.count("UNRELATED.DAT") && fs.files["UNRELATED.DAT"] != "keep\n") __builtin_trap();
  return 0;
}
