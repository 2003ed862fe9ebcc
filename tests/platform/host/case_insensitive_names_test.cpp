// Lookups whatever the case of a name, from the kept listing of a directory: what changes in
// the directory after a listing must still be found, and what is gone must not be.
#include "platform/host/case_insensitive_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Dates the directory's modification time an hour back, so that its listing counts as one
// that no later change can hide from.
void AgeDirectory(const std::string& directory) {
  fs::last_write_time(directory, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(FindEntryIgnoringCase, FindsTheEntryAndPrefersTheFirstInNameOrder) {
  testing::TempDir dir;
  dir.Write("CERES.ELM", "");
  dir.Write("ceres.elm", "");
  dir.Write("vesta.elm", "");
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "Ceres.Elm", false), "CERES.ELM");
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "VESTA.ELM", false), "vesta.elm");
  EXPECT_FALSE(FindEntryIgnoringCase(dir.path(), "PALLAS.ELM", false).has_value());
  // Without the trailing slash, too.
  const std::string plain = dir.path().substr(0, dir.path().size() - 1);
  EXPECT_EQ(FindEntryIgnoringCase(plain, "VESTA.elm", false), "vesta.elm");
}

TEST(FindEntryIgnoringCase, DirectoryOnlySkipsFilesOfTheSameName) {
  testing::TempDir dir;
  dir.Write("GSC", "a file");
  dir.Write("gsc/n0000/0001.gsc", "");
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "Gsc", false), "GSC");
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "Gsc", true), "gsc");
  EXPECT_FALSE(FindEntryIgnoringCase(dir.path() + "GSC/", "x", false).has_value());
}

TEST(FindEntryIgnoringCase, SeesEntriesAddedAndRemovedAfterTheListing) {
  testing::TempDir dir;
  dir.Write("ceres.elm", "");
  AgeDirectory(dir.path());
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "CERES.ELM", false), "ceres.elm");
  EXPECT_FALSE(FindEntryIgnoringCase(dir.path(), "VESTA.ELM", false).has_value());

  // Added after the listing: the directory's modification time has moved on.
  dir.Write("vesta.elm", "");
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "VESTA.ELM", false), "vesta.elm");

  // Added within the same tick of the file times as the listing, which leaves the
  // modification time as it was (here set back to it): a miss in a listing taken so soon
  // after a change lists again.
  const auto recent = fs::last_write_time(dir.path());
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "ceres.ELM", false), "ceres.elm");
  dir.Write("pallas.elm", "");
  fs::last_write_time(dir.path(), recent);
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "PALLAS.ELM", false), "pallas.elm");

  // Removed, and another case of the name written instead.
  fs::remove(dir.path() + "ceres.elm");
  EXPECT_FALSE(FindEntryIgnoringCase(dir.path(), "CERES.ELM", false).has_value());
  dir.Write("Ceres.Elm", "");
  EXPECT_EQ(FindEntryIgnoringCase(dir.path(), "CERES.ELM", false), "Ceres.Elm");
}

TEST(FindEntryIgnoringCase, TheCurrentDirectoryIsTheOneOfTheLookup) {
  testing::TempDir first, second;
  first.Write("one.elm", "");
  second.Write("two.elm", "");
  {
    testing::CurrentDirectoryScope inside(first.path());
    EXPECT_EQ(FindEntryIgnoringCase("", "ONE.ELM", false), "one.elm");
    EXPECT_FALSE(FindEntryIgnoringCase("", "TWO.ELM", false).has_value());
  }
  testing::CurrentDirectoryScope inside(second.path());
  EXPECT_EQ(FindEntryIgnoringCase("", "TWO.ELM", false), "two.elm");
  EXPECT_FALSE(FindEntryIgnoringCase("./", "ONE.ELM", false).has_value());
}

TEST(FindEntryIgnoringCase, MissingDirectoryFindsNothing) {
  testing::TempDir dir;
  EXPECT_FALSE(FindEntryIgnoringCase(dir.path() + "none/", "x", false).has_value());
}

}  // namespace
}  // namespace qv
