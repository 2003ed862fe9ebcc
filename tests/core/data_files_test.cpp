#include "core/data_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace qv {
namespace {

std::string ThisExecutablesDirectory() {
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  const std::string path(buffer, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
  return path.substr(0, path.rfind('/') + 1);
}

// An installed program finds its files in share/quelvara/ of its own prefix, before the
// source tree it was built from, and a copy in the current directory wins over both.
TEST(DataFileCandidates, CurrentDirectoryFirstThenBesideTheProgramThenItsInstallation) {
  const std::string dir = ThisExecutablesDirectory();
  const std::vector<std::string> candidates = DataFileCandidates("REGIONS.DAT");
  ASSERT_GE(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], "REGIONS.DAT");
  EXPECT_EQ(candidates[1], dir + "data/REGIONS.DAT");
  EXPECT_EQ(candidates[2], dir + "REGIONS.DAT");
  const std::string prefix = dir.substr(0, dir.rfind('/', dir.size() - 2) + 1);
  EXPECT_EQ(candidates[3], prefix + "share/quelvara/REGIONS.DAT");
  // This test runs from the build tree, whose programs also read the source tree's data.
  ASSERT_EQ(candidates.size(), 5u);
  EXPECT_EQ(candidates[4], std::string(QUELVARA_SOURCE_DIR) + "/data/REGIONS.DAT");
}

}  // namespace
}  // namespace qv
