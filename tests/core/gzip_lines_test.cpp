// Lines of a file through zlib: whatever bytes a line holds, it ends at its line end and no
// later, and a file that stops inside a line says so.
#include "core/gzip_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qv {
namespace {

std::vector<std::string> AllLines(GzipLines& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  return lines;
}

TEST(GzipLines, ANulStaysInItsLineAndTheNextLineIsItsOwn) {
  testing::TempDir dir;
  const char bytes[] = "one\0two\nthree\r\nfour\n";
  const std::string path = dir.Write("nul.txt", std::string(bytes, sizeof bytes - 1));
  GzipLines reader(path);
  ASSERT_TRUE(reader.opened());
  const std::vector<std::string> expected = {std::string("one\0two", 7), "three", "four"};
  EXPECT_EQ(AllLines(reader), expected);
  EXPECT_TRUE(reader.lastLineEnded());
}

TEST(GzipLines, LinesLongerThanAReadAreWhole) {
  testing::TempDir dir;
  const std::string longLine(200000, 'x');
  GzipLines reader(dir.Write("long.txt", longLine + "\n" + longLine + "y\n"));
  const std::vector<std::string> lines = AllLines(reader);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], longLine);
  EXPECT_EQ(lines[1], longLine + "y");
}

TEST(GzipLines, AFileCutInsideALineSaysSo) {
  testing::TempDir dir;
  GzipLines cut(dir.Write("cut.txt", "whole\nhalf a li"));
  EXPECT_EQ(AllLines(cut), (std::vector<std::string>{"whole", "half a li"}));
  EXPECT_FALSE(cut.lastLineEnded());

  GzipLines empty(dir.Write("empty.txt", ""));
  EXPECT_TRUE(AllLines(empty).empty());
  EXPECT_TRUE(empty.lastLineEnded());
}

}  // namespace
}  // namespace qv
