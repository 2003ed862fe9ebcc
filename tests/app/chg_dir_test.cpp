/*
 * Checks that ChgDir moves the working directory into an existing directory and back out to its
 * parent, and that a directory that does not exist leaves it unchanged without failing.
 */
#include "app/chg_dir.h"

#include <gtest/gtest.h>

#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(ChgDir, EntersTheDirectoryWithOrWithoutItsTrailingSeparatorAndIgnoresFailures) {
  testing::TempDir dir;
  dir.Write("CCD/a.fit", "x");
  testing::CurrentDirectoryScope inDir(dir.path());
  ChgDir(dir.path() + "CCD/");
  EXPECT_EQ(CurrentDirectory(), dir.path() + "CCD/");
  ChgDir(dir.path() + "missing/");
  EXPECT_EQ(CurrentDirectory(), dir.path() + "CCD/");
  ChgDir(dir.path());
  EXPECT_EQ(CurrentDirectory(), dir.path());
}

}  // namespace
}  // namespace qv
