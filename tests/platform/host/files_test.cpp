/*
 * Exercises the host layer against real temporary files and directories: creating, renaming,
 * listing, reading, replacing, appending and truncating files, along with the current directory
 * and free space. It also checks a clock that tests can fix, a printer that captures bytes, a
 * spooler driven through a fake lp script placed on PATH, and programs run without a shell.
 */
#include "platform/host/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/clock.h"
#include "platform/host/printer.h"
#include "platform/host/process.h"
#include "support/fake_programs.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(Files, CreateRenameDeleteAndList) {
  testing::TempDir dir;
  const std::string a = dir.path() + "a.txt";
  EXPECT_FALSE(FileExists(a));
  ASSERT_TRUE(CreateFile(a));
  EXPECT_TRUE(FileExists(a));
  // FileExists is false for a directory, while DirectoryExists is true.
  EXPECT_FALSE(FileExists(dir.path()));  // a directory is no file
  EXPECT_TRUE(DirectoryExists(dir.path()));
  ASSERT_TRUE(RenameFile(a, dir.path() + "b.txt"));
  dir.Write("sub/c.txt", "123");
  const std::vector<DirEntry> entries = ListDirectory(dir.path());
  // Only the two entries are listed, in the order b.txt then sub, each marked file or directory.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "b.txt");
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_EQ(entries[1].name, "sub");
  EXPECT_TRUE(entries[1].isDirectory);
  EXPECT_TRUE(DeleteFile(dir.path() + "b.txt"));
  EXPECT_FALSE(DeleteFile(dir.path() + "b.txt"));  // already gone
  EXPECT_TRUE(ListDirectory(dir.path() + "missing").empty());
}

TEST(Files, ReadOnlyFileNeverReadsPastTheEnd) {
  testing::TempDir dir;
  // 10 + 9 + 4 bytes: 23.
  const std::string path = dir.Write("data.bin", "line one\r\nline two\nlast");
  ReadOnlyFile file(path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 23u);
  std::string line;
  // ReadLine strips both CRLF and bare LF, returns a last line that has no ending, and then
  // returns false.
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "line one");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "line two");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(file.ReadLine(line));
  ASSERT_TRUE(file.Seek(20));
  char buffer[10];
  // Bytes 20 to 22 hold "ast", so only 3 of the 10 are read.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
  // Past the end the position moves all the same: nothing is left to read there, rather
  // than the bytes at the old position.
  ASSERT_TRUE(file.Seek(0));
  // The size is 23, so Seek(24) reports failure yet still moves the position there.
  EXPECT_FALSE(file.Seek(24));
  EXPECT_EQ(file.Position(), 24u);
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  EXPECT_FALSE(ReadOnlyFile(dir.path() + "missing").IsOpen());
  // A directory cannot be opened as a file.
  EXPECT_FALSE(ReadOnlyFile(dir.path()).IsOpen());
}

TEST(Files, WriteFileReplacingLeavesNoTemporaryBehind) {
  testing::TempDir dir;
  const std::string path = dir.Write("QUELVARA.INI", "old");
  ASSERT_TRUE(WriteFileReplacing(path, "new contents"));
  EXPECT_EQ(ReadWholeFile(path), "new contents");
  // The temporary sibling path + ".new" is gone after a successful replace.
  EXPECT_FALSE(FileExists(path + ".new"));
  // A missing parent directory makes the write fail.
  EXPECT_FALSE(WriteFileReplacing(dir.path() + "missing/dir/file", "x"));
}

TEST(Files, AppendToFileAddsAndReportsFailures) {
  testing::TempDir dir;
  const std::string path = dir.path() + "REPORT.TXT";
  ASSERT_TRUE(AppendToFile(path, "one\r\n"));
  ASSERT_TRUE(AppendToFile(path, "two\r\n"));
  EXPECT_EQ(ReadWholeFile(path), "one\r\ntwo\r\n");
  // Two appends of 5 bytes each.
  EXPECT_EQ(FileSize(path), 10u);
  EXPECT_FALSE(FileSize(dir.path()).has_value());  // a directory has no file length
  EXPECT_FALSE(AppendToFile(dir.path() + "missing/REPORT.TXT", "x"));
  // A full disk: the device that is always full refuses the bytes.
  if (FileExists("/dev/full") || std::filesystem::exists("/dev/full")) EXPECT_FALSE(AppendToFile("/dev/full", "x\r\n"));
  ASSERT_TRUE(TruncateFile(path, 5));
  EXPECT_EQ(ReadWholeFile(path), "one\r\n");
}

TEST(Files, CurrentDirectoryAndFreeSpace) {
  testing::TempDir dir;
  {
    testing::CurrentDirectoryScope inside(dir.path());
    // CurrentDirectory ends with a slash, and relative names resolve inside it.
    EXPECT_EQ(CurrentDirectory().back(), '/');
    ASSERT_TRUE(CreateFile("here.txt"));
    EXPECT_TRUE(FileExists(dir.path() + "here.txt"));
  }
  EXPECT_GT(FreeMemory(), 0u);
  EXPECT_GT(FreeDiskSpace(dir.path()), 0u);
  // A missing path reports 0 free bytes.
  EXPECT_EQ(FreeDiskSpace(dir.path() + "missing"), 0u);
}

TEST(Files, DirectoryScopeEntersAndPutsBack) {
  testing::TempDir outer, inner;
  testing::CurrentDirectoryScope inOuter(outer.path());
  const std::string start = CurrentDirectory();
  for (const std::string& target : {inner.path(), std::string(), inner.path() + "missing/"}) {
    {
      DirectoryScope scope(target);
      // Only an existing directory is entered; an empty or missing target leaves the start
      // directory in place.
      EXPECT_EQ(CurrentDirectory(), target == inner.path() ? inner.path() : start) << target;
      ASSERT_TRUE(ChangeDirectory("/"));  // wherever the work in between went
    }
    // On leaving, the scope puts back the start directory even after the body moved elsewhere.
    EXPECT_EQ(CurrentDirectory(), start) << target;
  }
}

TEST(Clock, TestsCanFixTheMoment) {
  Clock::Fix({2026, 12, 12, 0, 18, 30, 5, 0});
  // Now returns the fixed moment until UseSystemClock is called.
  const DateTime now = Clock::Now();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.hour, 18);
  EXPECT_EQ(now.dayOfWeek, 6);  // a Saturday
  Clock::UseSystemClock();
  EXPECT_GE(Clock::Now().year, 2024);
  // These DayOfWeek checks pin the day numbering without any clock.
  EXPECT_EQ(DayOfWeek(2000, 1, 1), 6);
  EXPECT_EQ(DayOfWeek(1998, 3, 21), 6);
}

TEST(Printer, CapturingSinkKeepsTheBytes) {
  CapturingPrinter printer;
  SetActivePrinter(&printer);
  ActivePrinter().Write("\x1b@");
  ActivePrinter().Write("page\f");
  EXPECT_TRUE(ActivePrinter().Finish());
  // Unset before printer goes out of scope, so ActivePrinter no longer points to it.
  SetActivePrinter(nullptr);
  EXPECT_EQ(printer.bytes(), "\x1b@page\f");
  EXPECT_TRUE(printer.finished());
}

TEST(Printer, TheSpoolerGetsTheRawJobAndReportsWhyItFailed) {
  testing::TempDir dir;
  const std::string job = dir.path() + "job.bin";
  // The fake lp writes its arguments to job.args and its input to job, and exits with LP_STATUS,
  // defaulting to 0.
  testing::WriteScript(dir, "bin/lp", "echo \"$@\" > '" + job + ".args'; cat > '" + job + "'; exit ${LP_STATUS:-0}");
  testing::PathScope path(dir.path() + "bin:/usr/bin:/bin");
  SpoolerPrinter spooler;
  EXPECT_EQ(spooler.Unavailable(), "");
  spooler.Write("\x1b@line\r\n");
  spooler.Write("\f");
  EXPECT_TRUE(spooler.Finish());
  EXPECT_EQ(spooler.FailureReason(), "");
  EXPECT_EQ(ReadWholeFile(job), "\x1b@line\r\n\f");
  // The spooler runs lp with "-s -o raw".
  EXPECT_EQ(ReadWholeFile(job + ".args"), "-s -o raw\n");

  ::setenv("LP_STATUS", "3", 1);
  spooler.Write("next");
  // A nonzero exit from lp makes Finish fail, and FailureReason reports the status.
  EXPECT_FALSE(spooler.Finish());
  ::unsetenv("LP_STATUS");
  EXPECT_EQ(spooler.FailureReason(), "the print command lp ended with exit status 3");
  // Each job starts empty: the failed one is not sent again.
  EXPECT_TRUE(spooler.Finish());
  // A Finish with nothing written sends an empty job, which succeeds.
  EXPECT_EQ(ReadWholeFile(job), "");
}

TEST(Printer, WithoutLpOnThePathTheSpoolerSaysSoBeforeAJob) {
  testing::TempDir dir;
  // PATH holds only the empty directory, so lp cannot be found.
  testing::PathScope path(dir.path());
  SpoolerPrinter spooler;
  EXPECT_EQ(spooler.Unavailable(), "No print command (lp) was found, so the text cannot be printed.");
  EXPECT_FALSE(spooler.Finish());
  EXPECT_EQ(spooler.FailureReason(), "the print command lp could not be run");
}

TEST(Process, ProgramOnPathFindsOnlyExecutables) {
  testing::TempDir dir;
  testing::WriteScript(dir, "tool", "exit 0");
  dir.Write("plain", "not executable");
  testing::PathScope path("/nowhere:" + dir.path());
  EXPECT_TRUE(ProgramOnPath("tool"));
  EXPECT_FALSE(ProgramOnPath("plain"));
  // sh is not found because only /nowhere and the test directory are on PATH; a name with a slash
  // is checked as a path instead.
  EXPECT_FALSE(ProgramOnPath("sh"));
  EXPECT_FALSE(ProgramOnPath(""));
  EXPECT_TRUE(ProgramOnPath(dir.path() + "tool"));
  EXPECT_FALSE(ProgramOnPath(dir.path() + "plain"));
}

TEST(Process, RunsProgramsWithoutAShell) {
  testing::TempDir dir;
  const std::string target = dir.path() + "copy.txt";
  // The argument reaches the program as it is: no shell expands the "$" or the ";".
  EXPECT_EQ(RunProgram({"sh", "-c", "cat > \"$0\"", target + "; $HOME"}, "piped input"), 0);
  EXPECT_EQ(ReadWholeFile(target + "; $HOME"), "piped input");
  EXPECT_EQ(RunProgram({"false"}), 1);
  // A program that cannot be started gives -1, while a normal exit gives its status.
  EXPECT_EQ(RunProgram({"no-such-program-here"}), -1);
}

}  // namespace
}  // namespace qv
