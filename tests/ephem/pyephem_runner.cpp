/*
 * Runs a reference script under /usr/bin/python3 inside a fresh temporary directory. The script
 * gets the requests on standard input and the output path as its argument. The file it writes is
 * then parsed into rows of whitespace-separated numbers.
 */
#include "pyephem_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/host/files.h"
#include "platform/host/process.h"
#include "support/temp_dir.h"

namespace qv::testing {

std::vector<std::vector<double>> RunPyEphemScript(const std::string& script,
                                                  const std::string& requests) {
  TempDir dir;
  const std::string output = dir.path() + "reference.txt";
  const int status = RunProgram(
      {"/usr/bin/python3", QUELVARA_SOURCE_DIR "/tests/ephem/" + script, output}, requests);
  EXPECT_EQ(status, 0) << "python3-ephem is needed for this test (scripts/setup installs it)";
  std::vector<std::vector<double>> rows;
  const auto text = ReadWholeFile(output);
  if (!text) return rows;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    std::string field;
    while (fields >> field) row.push_back(std::strtod(field.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace qv::testing
