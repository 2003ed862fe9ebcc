// quelvara-orbit: orbits from the observations of report files, from a terminal
// (orbit_tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/orbit_tool/orbit_tool.h"
#include "program_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments.front() == "--version") {
    std::cout << "quelvara-orbit " << kQuelvaraVersion << "\n";
    return 0;
  }
  return qv::RunOrbitTool(arguments, std::cout, std::cerr);
}
