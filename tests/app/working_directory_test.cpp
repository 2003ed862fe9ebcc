/*
 * Checks how the program finds its working folder: from a config file under the home or XDG config
 * folder, or a default "Quelvara" folder in home. It also checks entering that folder, which
 * creates it on first use and writes a note into it. Each test runs in a fresh temporary home.
 */
#include "app/working_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;

class WorkingDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test runs in parallel processes from sharing a home.
    home_ = fs::temp_directory_path() / ("qv_workdir_" + std::to_string(::getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_);
    previous_ = fs::current_path();
  }
  void TearDown() override {
    // EnterWorkingDirectory changes the process's current folder, so it is restored before the
    // temporary home is removed.
    fs::current_path(previous_);
    fs::remove_all(home_);
  }
  void WriteConfig(const std::string& text) {
    // An empty XDG value puts the file under the home, the same place that
    // ConfiguredWorkingDirectory(home, "") reads.
    const fs::path config = WorkingDirectoryConfigPath(home_.string(), "");
    fs::create_directories(config.parent_path());
    std::ofstream(config) << text;
  }

  fs::path home_;
  fs::path previous_;
};

TEST_F(WorkingDirectoryTest, TheSettingNamesTheFolderAndQuelvaraInHomeIsTheDefault) {
  const std::string home = home_.string();
  EXPECT_EQ(ConfiguredWorkingDirectory(home, ""), home + "/Quelvara");  // no file
  WriteConfig("# mine\nWorkingDirectory=\n");
  EXPECT_EQ(ConfiguredWorkingDirectory(home, ""), home + "/Quelvara");  // empty line
  WriteConfig("WorkingDirectory=~/Astro/Night\r\n");
  // A leading ~ is replaced by the home folder, and the CR of a CRLF line end is not part of the
  // path.
  EXPECT_EQ(ConfiguredWorkingDirectory(home, ""), home + "/Astro/Night");
  WriteConfig("WorkingDirectory=/srv/obs\n");
  EXPECT_EQ(ConfiguredWorkingDirectory(home, ""), "/srv/obs");
  // $XDG_CONFIG_HOME moves the file, not the default.
  EXPECT_EQ(WorkingDirectoryConfigPath(home, "/cfg"), "/cfg/quelvara/quelvara.conf");
  EXPECT_EQ(ConfiguredWorkingDirectory(home, "/nonexistent-cfg"), home + "/Quelvara");
}

TEST_F(WorkingDirectoryTest, AMissingFolderIsCreatedWithItsNoteAnExistingOneIsLeftAsItIs) {
  const fs::path folder = home_ / "a" / "Quelvara";
  std::string error;
  // Both the missing parent "a" and the folder itself are made, and the note is written because
  // the folder is new.
  ASSERT_TRUE(EnterWorkingDirectory(folder.string(), error)) << error;
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(folder));
  EXPECT_TRUE(fs::exists(folder / kWorkingDirectoryNoteName));

  fs::remove(folder / kWorkingDirectoryNoteName);
  ASSERT_TRUE(EnterWorkingDirectory(folder.string(), error)) << error;
  EXPECT_FALSE(fs::exists(folder / kWorkingDirectoryNoteName));  // not the first start
}

TEST_F(WorkingDirectoryTest, AFolderThatCannotBeMadeIsNamedInTheError) {
  std::ofstream(home_ / "file") << "x";
  std::string error;
  // A regular file stands where a parent folder must go, so the folder cannot be created.
  EXPECT_FALSE(EnterWorkingDirectory((home_ / "file" / "Quelvara").string(), error));
  EXPECT_NE(error.find("file/Quelvara"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv
