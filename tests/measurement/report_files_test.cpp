#include "measurement/report_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

// Files in memory; appends to the names in `full` fail half-way, as on a full disk.
class MemoryFiles final : public ReportFileSystem {
 public:
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  bool Delete(const std::string& path) override { return files.erase(path) != 0; }
  bool Rename(const std::string& from, const std::string& to) override {
    if (!Exists(from)) return false;
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  bool Create(const std::string& path) override {
    if (uncreatable.count(path)) return false;
    files[path] = "";
    return true;
  }
  bool Append(const std::string& path, const std::string& bytes) override {
    if (full.count(path)) return false;  // the real append cuts a half-written line off again
    files[path] += bytes;
    return true;
  }
  std::optional<std::uint64_t> Size(const std::string& path) override {
    if (!Exists(path)) return std::nullopt;
    return files[path].size();
  }
  bool Truncate(const std::string& path, std::uint64_t size) override {
    files[path].resize(size);
    return true;
  }

  std::map<std::string, std::string> files;
  std::set<std::string> full, uncreatable;
};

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

std::vector<ReportFileText> Observation(const std::string& tag) {
  return {{"REPORT.TXT", {"R head"}, {"R " + tag}},
          {"CREPORT.TXT", {"C head"}, {"C " + tag}},
          {"AREPORT.TXT", {"A head"}, {"A " + tag}},
          {"QUELVARA.LOG", {}, {"", "L " + tag, ""}}};
}

TEST(ReportFilesTest, BackupNames) {
  EXPECT_EQ(BackupName("REPORT.TXT"), "REPORT.OLD");
  EXPECT_EQ(BackupName("QUELVARA.LOG"), "QUELVARA.OLD");
  EXPECT_EQ(BackupName("NOEXT"), "NOEXT.OLD");
}

TEST(ReportFilesTest, FirstObservationSetsTheFilesUpWithoutAskingWhenNoneExists) {
  MemoryFiles fs;
  ScriptedQuestions questions;
  bool firstSave = true;
  ASSERT_TRUE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
  EXPECT_FALSE(firstSave);
  EXPECT_EQ(questions.asked, 0);
  EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\nR 1\r\n");
  EXPECT_EQ(fs.files["QUELVARA.LOG"], "\r\nL 1\r\n\r\n");
  ASSERT_TRUE(WriteReportFiles(Observation("2"), firstSave, fs, questions));
  EXPECT_EQ(fs.files["CREPORT.TXT"], "C head\r\nC 1\r\nC 2\r\n");
  EXPECT_EQ(questions.asked, 0);
}

// Whatever file fails, the files that took the observation give it back, and what they held
// before stays.
TEST(ReportFilesTest, AFailedAppendTakesTheObservationOutOfEveryFile) {
  for (const char* failing : {"REPORT.TXT", "CREPORT.TXT", "AREPORT.TXT", "QUELVARA.LOG"}) {
    SCOPED_TRACE(failing);
    MemoryFiles fs;
    ScriptedQuestions questions;
    bool firstSave = true;
    ASSERT_TRUE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
    const auto before = fs.files;
    fs.full.insert(failing);
    EXPECT_FALSE(WriteReportFiles(Observation("2"), firstSave, fs, questions));
    EXPECT_EQ(fs.files, before);
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_EQ(questions.errors[0].rfind(std::string("Cannot write ") + failing + ".", 0), 0u) << questions.errors[0];
  }
}

TEST(ReportFilesTest, DecliningTheRewriteAppendsToTheFilesAsTheyAre) {
  MemoryFiles fs;
  fs.files["CREPORT.TXT"] = "old\r\n";
  ScriptedQuestions questions;
  questions.rewrite = false;
  bool firstSave = true;
  ASSERT_TRUE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
  EXPECT_EQ(questions.asked, 1);
  EXPECT_FALSE(firstSave);
  EXPECT_EQ(fs.files["CREPORT.TXT"], "old\r\nC 1\r\n");
  EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\nR 1\r\n");  // a missing file starts with its header
  EXPECT_FALSE(fs.Exists("CREPORT.OLD"));
}

TEST(ReportFilesTest, RewritingKeepsOneBackupOfEachFile) {
  MemoryFiles fs;
  fs.files["REPORT.TXT"] = "old\r\n";
  fs.files["REPORT.OLD"] = "older\r\n";
  fs.files["QUELVARA.LOG"] = "log\r\n";
  ScriptedQuestions questions;
  bool firstSave = true;
  ASSERT_TRUE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
  EXPECT_EQ(questions.asked, 1);
  EXPECT_EQ(fs.files["REPORT.OLD"], "old\r\n");
  EXPECT_EQ(fs.files["QUELVARA.OLD"], "log\r\n");
  EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\nR 1\r\n");
  EXPECT_FALSE(fs.Exists("AREPORT.OLD"));
}

TEST(ReportFilesTest, AFileThatCannotBeCreatedStopsTheSetUp) {
  MemoryFiles fs;
  fs.uncreatable.insert("AREPORT.TXT");
  ScriptedQuestions questions;
  bool firstSave = true;
  EXPECT_FALSE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
  EXPECT_TRUE(firstSave);
  EXPECT_EQ(questions.errors, std::vector<std::string>{"Cannot create AREPORT.TXT."});
  EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\n");  // set up, but no observation in it
  EXPECT_FALSE(fs.Exists("QUELVARA.LOG"));
}

}  // namespace
}  // namespace qv
