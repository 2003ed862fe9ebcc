// Runs one of the PyEphem reference scripts of this folder with Debian's /usr/bin/python3
// (the python3 first on PATH may lack the ephem module).
#pragma once

#include <string>
#include <vector>

namespace qv::testing {

// Runs tests/ephem/<script> with `requests` on its standard input and reads back the file it
// writes: one vector of numbers per line ("nan" reads as NaN). Fails the calling test (and
// returns what it could read) when the script does not run.
std::vector<std::vector<double>> RunPyEphemScript(const std::string& script,
                                                  const std::string& requests);

}  // namespace qv::testing
