// The tables the ephemeris and the scans write, as the tests read them: split into lines, and
// compared byte for byte with an expected file of tests/ephem/data.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/files.h"

namespace qv::testing {

// Splits a table at its line ends (CR LF).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

inline std::string ReadExpected(const std::string& name) {
  return ReadWholeFile(QUELVARA_SOURCE_DIR "/tests/ephem/data/" + name).value_or("");
}

// Compares with the expected file; on a difference the table is left beside the build for
// a look with diff.
inline void ExpectTableIs(const std::string& table, const std::string& expectedFile) {
  const std::string expected = ReadExpected(expectedFile);
  if (table != expected) WriteFileReplacing(QUELVARA_BINARY_DIR "/" + expectedFile, table);
  EXPECT_EQ(table, expected) << "actual table written to " QUELVARA_BINARY_DIR "/" << expectedFile;
}

}  // namespace qv::testing
