#include "reports/report_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "measurement/report_file_doubles.h"
#include "reports/report_lines.h"
#include "reports/report_observation.h"

namespace qv {
namespace {

using MemoryFiles = testing::MemoryReportFiles;
using testing::ScriptedQuestions;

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

// "Cannot finish writing": the observation stays in the journal. Trying again once the cause
// is gone finishes that change and writes nothing more: the observation is in every file once,
// without the rewrite question again, and the backups keep the night before.
TEST(ReportFilesTest, TryingAgainAfterAnUnfinishedChangeWritesTheObservationOnce) {
  for (const bool rewriteAgain : {true, false}) {
    SCOPED_TRACE(rewriteAgain ? "rewrite answered Yes" : "rewrite answered No");
    MemoryFiles fs;
    for (const ReportFileText& file : Observation("1")) {
      fs.files[file.name] = "night 1\r\n";
      fs.files[BackupName(file.name)] = "night 0\r\n";
    }
    fs.unrenamable.insert("CREPORT.TXT");
    ScriptedQuestions questions;
    bool firstSave = true;
    EXPECT_FALSE(WriteReportFiles(Observation("2"), firstSave, fs, questions));
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_EQ(questions.errors[0].rfind("Cannot finish writing CREPORT.TXT.", 0), 0u) << questions.errors[0];
    EXPECT_TRUE(fs.Exists(kReportJournalName));

    fs.unrenamable.clear();
    questions.rewrite = rewriteAgain;
    ASSERT_TRUE(WriteReportFiles(Observation("2"), firstSave, fs, questions));
    EXPECT_FALSE(firstSave);
    EXPECT_EQ(questions.asked, 1);
    EXPECT_FALSE(fs.Exists(kReportJournalName));
    EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\nR 2\r\n");
    EXPECT_EQ(fs.files["CREPORT.TXT"], "C head\r\nC 2\r\n");
    for (const ReportFileText& file : Observation("1"))
      EXPECT_EQ(fs.files[BackupName(file.name)], "night 1\r\n") << file.name;

    // Another observation after it is appended as usual.
    ASSERT_TRUE(WriteReportFiles(Observation("3"), firstSave, fs, questions));
    EXPECT_EQ(fs.files["CREPORT.TXT"], "C head\r\nC 2\r\nC 3\r\n");
  }
}

// Nothing is set up when one file cannot be: the others keep what they held, the backups
// theirs, and the next observation asks again.
TEST(ReportFilesTest, AFileThatCannotBeCreatedLeavesEveryFileAndBackupAsItWas) {
  MemoryFiles fs;
  fs.files["REPORT.TXT"] = "first night\r\n";
  fs.files["REPORT.OLD"] = "night before\r\n";
  fs.uncreatable.insert("AREPORT.TXT");
  ScriptedQuestions questions;
  bool firstSave = true;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_FALSE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
    EXPECT_TRUE(firstSave);
    EXPECT_EQ(questions.asked, attempt);
    ASSERT_EQ(questions.errors.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(questions.errors.back().rfind("Cannot create AREPORT.TXT.", 0), 0u) << questions.errors.back();
    EXPECT_EQ(fs.files, (std::map<std::string, std::string>{{"REPORT.TXT", "first night\r\n"},
                                                             {"REPORT.OLD", "night before\r\n"}}));
  }
}

// A file that a full disk left empty, kept when the observer declines the rewrite, gets its
// header before the observation.
// A file whose lines fit what it holds: appended when only lines are added, written anew
// (and never its backup overwritten) when its held part changes; set up with its header as
// any other file.
TEST(ReportFilesTest, AFileFittedToWhatItHoldsIsAppendedToOrWrittenAnew) {
  const auto fitted = [](const std::string& tag) {
    std::vector<ReportFileText> files = Observation(tag);
    files[1].fitToHeld = [tag](const std::string& held) {
      return tag == "wide" ? "C head|wide\r\n" + held.substr(held.find('\n') + 1) + "C wide\r\n"
                           : held + "C " + tag + "\r\n";
    };
    return files;
  };
  MemoryFiles fs;
  ScriptedQuestions questions;
  bool firstSave = true;
  ASSERT_TRUE(WriteReportFiles(fitted("1"), firstSave, fs, questions));
  EXPECT_EQ(fs.files["CREPORT.TXT"], "C head\r\nC 1\r\n");
  ASSERT_TRUE(WriteReportFiles(fitted("2"), firstSave, fs, questions));
  EXPECT_EQ(fs.files["CREPORT.TXT"], "C head\r\nC 1\r\nC 2\r\n");
  ASSERT_TRUE(WriteReportFiles(fitted("wide"), firstSave, fs, questions));
  EXPECT_EQ(fs.files["CREPORT.TXT"], "C head|wide\r\nC 1\r\nC 2\r\nC wide\r\n");
  EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\nR 1\r\nR 2\r\nR wide\r\n");
  EXPECT_FALSE(fs.Exists("CREPORT.OLD"));
  EXPECT_FALSE(fs.Exists(kReportJournalName));
}

TEST(ReportFilesTest, AnEmptyFileKeptGetsItsHeaderFirst) {
  MemoryFiles fs;
  fs.files["REPORT.TXT"] = "";
  fs.files["CREPORT.TXT"] = "C head\r\nC 0\r\n";
  ScriptedQuestions questions;
  questions.rewrite = false;
  bool firstSave = true;
  ASSERT_TRUE(WriteReportFiles(Observation("1"), firstSave, fs, questions));
  EXPECT_EQ(fs.files["REPORT.TXT"], "R head\r\nR 1\r\n");
  EXPECT_EQ(fs.files["CREPORT.TXT"], "C head\r\nC 0\r\nC 1\r\n");
  EXPECT_FALSE(fs.Exists("REPORT.OLD"));
}

// The same object at the same time, whatever the place measured; another time or another
// object is a new observation.
TEST(ReportFilesTest, AnObservationOfTheSameObjectAtTheSameTimeIsFound) {
  const std::string held = "     K24A01B  C2026 03 14.90778 10 12 05.44 -00 17 23.4                      999";
  struct Case {
    const char* line;
    bool found;
  } cases[] = {
      {"     K24A01B  C2026 03 14.90778 10 12 05.51 -00 17 23.0                      999", true},
      {"     K24A01B KC2026 03 14.90778 10 12 05.51 -00 17 23.0                      999", true},
      {"     K24A01B  C2026 03 14.90779 10 12 05.44 -00 17 23.4                      999", false},
      {"     K24A01C  C2026 03 14.90778 10 12 05.44 -00 17 23.4                      999", false},
  };
  for (const Case& c : cases) {
    MemoryFiles fs;
    fs.files[CReportFileName] = "COD 999\r\n" + held + "\r\n";
    EXPECT_EQ(AlreadyReported({{CReportFileName, {}, {c.line}}}, fs), c.found) << c.line;
  }
  MemoryFiles none;
  EXPECT_FALSE(AlreadyReported({{CReportFileName, {}, {held}}}, none));
}

}  // namespace
}  // namespace qv
