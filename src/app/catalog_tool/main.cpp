// quelvara-catalog: turns a Gaia DR3 or UCAC4 extract into a text catalogue for Quelvara,
// builds the Gaia DR3 store and its blind index, and imports the MPC's orbit files into the
// orbit store. `quelvara-catalog --help` lists the commands.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "catalogues/import/catalog_tool.h"
#include "index_command.h"
#include "program_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments.front() == "--version") {
    std::cout << "quelvara-catalog " << kQuelvaraVersion << "\n";
    return 0;
  }
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  // The blind index is made by a layer above the catalogues, so its command is dispatched here.
  if (!arguments.empty() && arguments.front() == "index")
    return qv::BuildBlindIndexCommand(arguments, std::cout, std::cerr, terminal);
  const int status = qv::import::RunCatalogTool(arguments, std::cout, std::cerr, terminal);
  if (arguments.empty()) std::cerr << qv::kBlindIndexUsage;
  if (arguments.size() == 1 && (arguments.front() == "--help" || arguments.front() == "-h" || arguments.front() == "help"))
    std::cout << qv::kBlindIndexUsage;
  return status;
}
