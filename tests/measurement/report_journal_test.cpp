// The report files change together even when the writer dies half-way: the journal's form,
// a crash after every single step of an observation in memory, and real kills of a writer
// process on the disk.
#include "reports/report_journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "measurement/report_file_doubles.h"
#include "reports/report_files.h"
#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using testing::Crash;
using testing::MemoryReportFiles;
using testing::ScriptedQuestions;

const char* const kNames[] = {"REPORT.TXT", "CREPORT.TXT", "AREPORT.TXT", "QUELVARA.LOG", "ADES.PSV"};

// Five files as the program writes them: a header of two lines (none for the log) and one
// line an observation.
std::vector<ReportFileText> Observation(const std::string& tag) {
  std::vector<ReportFileText> files;
  for (const char* name : kNames) {
    const bool log = std::string(name) == "QUELVARA.LOG";
    files.push_back({name, log ? std::vector<std::string>{} : std::vector<std::string>{"head 1", "head 2"},
                     {std::string(name) + " " + tag}});
  }
  return files;
}

// The observations a file holds, by tag; "torn" for a line without its end or a file
// without its header.
std::vector<std::string> TagsIn(const std::string& name, const std::string& contents) {
  std::vector<std::string> tags;
  std::size_t at = 0;
  if (name != "QUELVARA.LOG") {
    if (contents.rfind("head 1\r\nhead 2\r\n", 0) != 0) return {"torn"};
    at = 16;
  }
  while (at < contents.size()) {
    const std::size_t end = contents.find("\r\n", at);
    if (end == std::string::npos) return {"torn"};
    const std::string line = contents.substr(at, end - at);
    if (line.rfind(name + std::string(" "), 0) != 0) return {"torn"};
    tags.push_back(line.substr(std::string(name).size() + 1));
    at = end + 2;
  }
  return tags;
}

// Every file holds the same whole observations, and so does every backup.
void ExpectFilesAgree(const std::map<std::string, std::optional<std::string>>& files) {
  for (bool backups : {false, true}) {
    std::optional<std::vector<std::string>> first;
    for (const char* name : kNames) {
      const std::string path = backups ? BackupName(name) : name;
      const auto it = files.find(path);
      const std::vector<std::string> tags =
          it == files.end() || !it->second ? std::vector<std::string>{} : TagsIn(name, *it->second);
      if (!first) first = tags;
      EXPECT_EQ(tags, *first) << path;
    }
  }
}

std::map<std::string, std::optional<std::string>> Snapshot(MemoryReportFiles& fs) {
  std::map<std::string, std::optional<std::string>> files;
  for (const auto& [name, contents] : fs.files) files[name] = contents;
  return files;
}

TEST(ReportJournalTest, TheJournalReadsBackAndEveryCutOneIsRefused) {
  const std::vector<ReportFileChange> changes = {
      {"REPORT.TXT", ReportFileChange::kAppend, 1234, "line\r\nwith\nends\r\n"},
      {"CREPORT.TXT", ReportFileChange::kStartAnewKeepingBackup, 0, "head\r\n"},
      {"ADES.PSV", ReportFileChange::kStartAnew, 0, ""}};
  const std::string bytes = EncodeReportJournal(changes);
  const auto decoded = DecodeReportJournal(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ((*decoded)[i].name, changes[i].name);
    EXPECT_EQ((*decoded)[i].kind, changes[i].kind);
    EXPECT_EQ((*decoded)[i].sizeBefore, changes[i].sizeBefore);
    EXPECT_EQ((*decoded)[i].bytes, changes[i].bytes);
  }
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(DecodeReportJournal(bytes.substr(0, length))) << length;
  std::string pathName = bytes;
  pathName.replace(pathName.find("CREPORT.TXT"), 11, "../ETC.TXT1");
  EXPECT_FALSE(DecodeReportJournal(pathName));
}

struct CrashCase {
  const char* what;
  bool filesBefore;  // a night's files and backups are there
  bool firstSave;    // the files are set up (with "Rewrite?" answered Yes)
};

// The writer dies after each step in turn; what the next start finds is completed, so every
// file and every backup agree, the night before stays in the backups, and nothing is torn.
TEST(ReportJournalTest, ACrashAfterAnyStepIsCompletedAtTheNextStart) {
  for (const CrashCase& c : {CrashCase{"setting up over a night's files", true, true},
                             CrashCase{"setting up the first files", false, true},
                             CrashCase{"appending", true, false}}) {
    bool crashed = true;
    for (int step = 1; crashed; ++step) {
      SCOPED_TRACE(std::string(c.what) + ", crash at step " + std::to_string(step));
      MemoryReportFiles fs;
      if (c.filesBefore) {
        for (const char* name : kNames) {
          const auto night = Observation("1");
          for (const ReportFileText& file : night)
            if (file.name == name) fs.files[name] = (file.header.empty() ? "" : "head 1\r\nhead 2\r\n") + file.lines[0] + "\r\n";
          fs.files[BackupName(name)] = std::string(name) == "QUELVARA.LOG" ? std::string(name) + " 0\r\n"
                                                                            : "head 1\r\nhead 2\r\n" + std::string(name) + " 0\r\n";
        }
      }
      const auto before = Snapshot(fs);
      fs.crashAfter = step;
      ScriptedQuestions questions;
      bool firstSave = c.firstSave;
      crashed = false;
      try {
        EXPECT_TRUE(WriteReportFiles(Observation("2"), firstSave, fs, questions));
      } catch (const Crash&) {
        crashed = true;
      }
      fs.crashAfter = 0;
      ASSERT_TRUE(RecoverReportFiles(fs));
      const auto after = Snapshot(fs);
      ExpectFilesAgree(after);
      EXPECT_FALSE(fs.Exists(kReportJournalName));
      for (const char* name : kNames) EXPECT_FALSE(fs.Exists(NewFileName(name))) << name;
      const auto report = after.find("REPORT.TXT");
      const std::vector<std::string> reported =
          report == after.end() || !report->second ? std::vector<std::string>{} : TagsIn("REPORT.TXT", *report->second);
      const bool written = !reported.empty() && reported.back() == "2";
      if (!written) {
        EXPECT_EQ(after, before);  // died before the journal was in place: nothing changed
      } else if (c.filesBefore && c.firstSave) {
        for (const char* name : kNames) EXPECT_EQ(after.at(BackupName(name)), before.at(name)) << name;
      } else if (c.filesBefore) {
        for (const char* name : kNames) EXPECT_EQ(after.at(BackupName(name)), before.at(BackupName(name))) << name;
      }
    }
  }
}

// A second observation of the writer, killed at random moments on the disk, 200 times: the
// five files and the five backups agree after every restart.
TEST(ReportJournalTest, AWriterKilledAtRandomMomentsLeavesFilesThatAgree) {
  testing::TempDir dir;
  DirectoryScope inDir(dir.path());
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> delay(0, 4000);  // microseconds
  int round = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Observations without end; now and then the files are set up anew, as on a new run.
      ScriptedQuestions questions;
      for (int k = 0;; ++k) {
        bool firstSave = k % 3 == 0;
        WriteReportFiles(Observation(std::to_string(kill) + "." + std::to_string(k)), firstSave,
                         HostReportFileSystem(), questions);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(RecoverReportFiles(HostReportFileSystem())) << "after kill " << kill;
    std::map<std::string, std::optional<std::string>> files;
    for (const char* name : kNames) {
      files[name] = ReadWholeFile(name);
      files[BackupName(name)] = ReadWholeFile(BackupName(name));
    }
    SCOPED_TRACE("after kill " + std::to_string(kill));
    ExpectFilesAgree(files);
    EXPECT_FALSE(FileExists(kReportJournalName));
    // Nothing half-made stays behind: no file written beside its name, nor its temporary.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_TRUE(files.count(entry.path().filename().string())) << entry.path();
    if (files["REPORT.TXT"]) ++round;
  }
  EXPECT_GT(round, 0);  // the writer got to write at all
}

}  // namespace
}  // namespace qv
