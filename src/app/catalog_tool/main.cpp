// quelvara-catalog: turns a Gaia DR3 or UCAC4 extract into a text catalogue for Quelvara,
// builds the Gaia DR3 store, and imports the MPC's orbit files into the orbit store.
// Usage: quelvara-catalog import FILE -o FIELD.CAT [--mag-limit M] [--center RA DEC --radius DEG]
//        quelvara-catalog source DESIGNATION
//        quelvara-catalog build FILE|DIRECTORY... [-o STORE_DIRECTORY] [--mag-limit G] [--new]
//        quelvara-catalog orbits MPCORB.DAT[.gz] [CometEls.txt] [-o STORE]
//        quelvara-catalog orbit DESIGNATION [-s STORE]
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "catalogues/import/catalog_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return qv::import::RunCatalogTool(arguments, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
