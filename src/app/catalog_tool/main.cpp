// quelvara-catalog: turns a Gaia DR3 or UCAC4 extract into a text catalogue for Quelvara, and
// imports the MPC's orbit files into the orbit store. `quelvara-catalog --help` lists the
// commands.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "catalogues/import/catalog_tool.h"
#include "program_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments.front() == "--version") {
    std::cout << "quelvara-catalog " << kQuelvaraVersion << "\n";
    return 0;
  }
  return qv::import::RunCatalogTool(arguments, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
