// Report files in memory and scripted answers for the tests of the report writer. The files: names that cannot take a file
// (as an unwritable directory) or a rename, appends that fail (as a full disk), and a crash after a
// given number of changes, which throws with the files as a killed program leaves them.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include <vector>

#include "reports/report_files.h"

namespace qv::testing {

struct Crash {};

class MemoryReportFiles final : public ReportFileSystem {
 public:
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  bool TakesAFile(const std::string& path) override { return uncreatable.count(path) == 0; }
  bool Delete(const std::string& path) override {
    Step();
    return files.erase(path) != 0;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (!Exists(from) || unrenamable.count(to) != 0) return false;
    Step();
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  bool Append(const std::string& path, const std::string& bytes) override {
    if (full.count(path)) return false;  // the real append cuts a half-written line off again
    if (crashAfter == 1) files[path] += bytes.substr(0, bytes.size() / 2);  // killed mid-write
    Step();
    files[path] += bytes;
    return true;
  }
  std::optional<std::uint64_t> Size(const std::string& path) override {
    if (!Exists(path)) return std::nullopt;
    return files[path].size();
  }
  bool Truncate(const std::string& path, std::uint64_t size) override {
    Step();
    files[path].resize(size);
    return true;
  }
  std::optional<std::string> Read(const std::string& path) override {
    if (!Exists(path)) return std::nullopt;
    return files[path];
  }
  bool Write(const std::string& path, const std::string& bytes) override {
    for (const std::string& name : uncreatable)
      if (path.rfind(name, 0) == 0) return false;
    Step();  // written beside and renamed: whole or not at all
    files[path] = bytes;
    return true;
  }
  bool SyncDirectory() override { return true; }

  std::map<std::string, std::string> files;
  // Names nothing can be renamed to (as a directory standing there, or an immutable file).
  std::set<std::string> full, uncreatable, unrenamable;
  // Changes left before the crash; 0: none planned.
  int crashAfter = 0;

 private:
  void Step() {
    if (crashAfter > 0 && --crashAfter == 0) throw Crash{};
  }
};

// Answers the rewrite question as set and keeps the error texts.
class ScriptedQuestions final : public ReportQuestions {
 public:
  bool AskRewrite() override {
    ++asked;
    return rewrite;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  bool rewrite = true;
  int asked = 0;
  std::vector<std::string> errors;
};

}  // namespace qv::testing
