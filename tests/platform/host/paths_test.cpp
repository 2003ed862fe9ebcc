/*
 * Checks the host path helpers against fixed inputs: SplitPath and FileNameOf on literal strings,
 * ExpandPath and FindIgnoringCase inside a temporary directory that is also made current, and
 * MatchesMask on DOS-style masks. Each table row streams its input into the failure message, so a
 * failing row names itself.
 */
#include "platform/host/paths.h"

#include <gtest/gtest.h>

#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(SplitPath, DirectoryNameAndExtension) {
  // The extension starts at the last dot, so "a.b.fits" keeps "a.b" as its name. A path ending in
  // a slash has an empty name and extension, and a path with no slash has an empty directory.
  const struct { const char* path; const char* dir; const char* name; const char* ext; } cases[] = {
      {"/home/obs/CCD/night1.st7", "/home/obs/CCD/", "night1", ".st7"},
      {"night1.st7", "", "night1", ".st7"},
      {"/data/README", "/data/", "README", ""},
      {"/data/", "/data/", "", ""},
      {"a.b.fits", "", "a.b", ".fits"},
  };
  for (const auto& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.directory, c.dir) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.extension, c.ext) << c.path;
    // FileNameOf must equal name plus extension, e.g. "night1" + ".st7".
    EXPECT_EQ(FileNameOf(c.path), std::string(c.name) + c.ext) << c.path;
  }
}

TEST(ExpandPath, RelativeHomeAndDots) {
  testing::TempDir dir;
  testing::CurrentDirectoryScope inside(dir.path());
  const std::string cwd = CurrentDirectory();
  // CurrentDirectory ends in a slash, so a relative name is appended directly. In the next lines
  // ".." cancels "sub", and ".." at the root stays at "/".
  EXPECT_EQ(ExpandPath("x.fit"), cwd + "x.fit");
  EXPECT_EQ(ExpandPath("./sub/../y.fit"), cwd + "y.fit");
  EXPECT_EQ(ExpandPath("~/CCD/"), HomeDirectory() + "CCD/");
  EXPECT_EQ(ExpandPath("/a/b/../c/"), "/a/c/");
  EXPECT_EQ(ExpandPath("/.."), "/");
  EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(WithTrailingSlash("/a/"), "/a/");
}

TEST(FindIgnoringCase, FindsCatalogueFilesCopiedInLowerCase) {
  testing::TempDir dir;
  dir.Write("gsc/n0000/0001.gsc", "x");
  dir.Write("gsc/n0000/0002.GSC", "y");
  // The result carries the spelling found on disk, not the one asked for. A name already spelled
  // as on disk comes back unchanged, a trailing slash is kept for a directory, and a file used as
  // a directory gives nothing.
  const auto found = FindIgnoringCase(dir.path() + "GSC/N0000/0001.GSC");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir.path() + "gsc/n0000/0001.gsc");
  EXPECT_EQ(FindIgnoringCase(dir.path() + "gsc/n0000/0002.GSC"),
            dir.path() + "gsc/n0000/0002.GSC");
  EXPECT_EQ(FindIgnoringCase(dir.path() + "GSC/N0000/"), dir.path() + "gsc/n0000/");
  EXPECT_FALSE(FindIgnoringCase(dir.path() + "GSC/N0000/0003.GSC").has_value());
  EXPECT_FALSE(FindIgnoringCase(dir.path() + "GSC/0001.GSC/x").has_value());
}

TEST(MatchesMask, DosMasksIgnoringCase) {
  const struct { const char* name; const char* mask; bool matches; } cases[] = {
      {"night1.st7", "*.ST?", true},   {"NIGHT1.ST4", "*.st?", true},
      {"night1.st", "*.ST?", true},    {"night1.fit", "*.ST?", false},
      {"m42.fits", "*.F*", true},      {"m42.FTS", "*.f*", true},
      {"m42.xisf", "*.F*;*.XISF", true}, {"m42.fit", "*.F*;*.XISF", true},
      {"m42.tif", "*.F*;*.XISF", false}, {"m42.tif", "*.F*;", false},
      {"README", "*.*", true},         {"a.b", "*.*", true},
      {"NIGHT1.P3", "*.P??", true},    {"NIGHT1.PA", "*.P??", true},
      {"NIGHT1.PIC", "*.P??", true},   {"NIGHT1.TIF", "*.P??", false},
      {"ceres.elm", "*.ELM", true},    {"ceres.elm.bak", "*.ELM", false},
      {"zone0750.cat", "ZONE????.CAT", true}, {"zone75.cat", "zone????.cat", true}, {"zon.cat", "zone????.cat", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

}  // namespace
}  // namespace qv
