/*
 * Tests the counter behind temporary designations. Load reads the counter file at a path, and a
 * path not yet written loads with QV and K7 starting at 1. Next joins a prefix to its own next
 * number, zero-padded to seven characters, so "QV" gives "QV00001". Save writes the counts back,
 * and the next Load goes on from them.
 */
#include "movers/temporary_designations.h"

#include <gtest/gtest.h>

#include "platform/host/files.h"
#include "support/temp_dir.h"

namespace qv::movers {
namespace {

TEST(TemporaryDesignations, CountOnFromNightToNightPerPrefix) {
  testing::TempDir directory;
  const std::string path = directory.path() + kDesignationCounterName;
  std::string error;
  std::optional<TemporaryDesignations> first = TemporaryDesignations::Load(path, error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->Next("QV"), "QV00001");
  EXPECT_EQ(first->Next("QV"), "QV00002");
  EXPECT_EQ(first->Next("K7"), "K700001");
  ASSERT_TRUE(first->Save(error)) << error;
  std::optional<TemporaryDesignations> next = TemporaryDesignations::Load(path, error);
  ASSERT_TRUE(next) << error;
  EXPECT_EQ(next->Next("QV"), "QV00003");
  EXPECT_EQ(next->Next("K7"), "K700002");
}

TEST(TemporaryDesignations, RefusePrefixesThatMakeNoDesignationAndEndWhenUsedUp) {
  testing::TempDir directory;
  std::string error;
  std::optional<TemporaryDesignations> designations =
      TemporaryDesignations::Load(directory.path() + kDesignationCounterName, error);
  ASSERT_TRUE(designations);
  // Each of these is refused with an empty string: no prefix, one starting with a digit, one with
  // a space, six letters, and one with '|'.
  for (const char* prefix : {"", "7QV", "Q V", "QVABCD", "Q|"}) EXPECT_EQ(designations->Next(prefix), "") << prefix;
  // Five letters leave two digits: 99 designations.
  for (int i = 1; i <= 99; ++i) ASSERT_FALSE(designations->Next("ABCDE").empty()) << i;
  EXPECT_EQ(designations->Next("ABCDE"), "");
}

TEST(TemporaryDesignations, ADamagedCounterIsNotCountedFromZeroAgain) {
  testing::TempDir directory;
  const std::string path = directory.Write(kDesignationCounterName, "QV 12\r\nQV twelve\r\n");
  std::string error;
  EXPECT_FALSE(TemporaryDesignations::Load(path, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv::movers
