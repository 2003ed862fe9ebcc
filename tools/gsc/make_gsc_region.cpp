// Writes a GSC region file in the catalogue's layout from a text list of entries.
// Usage: make_gsc_region ENTRIES OUTPUT [--no-padding]
// ENTRIES holds one entry a line: id ra_deg de_deg pos_err mag mag_err band class plate
// (blank-separated; lines starting with "#" are comments).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gsc_fixture.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--no-padding")) {
    std::cerr << "usage: make_gsc_region ENTRIES OUTPUT [--no-padding]\n";
    return 2;
  }
  std::ifstream input(argv[1]);
  if (!input) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<qv::fixtures::GscEntry> entries;
  std::string line;
  int lineNumber = 0;
  while (std::getline(input, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    qv::fixtures::GscEntry entry;
    if (!(fields >> entry.id >> entry.raDeg >> entry.deDeg >> entry.posErr >> entry.mag >>
          entry.magErr >> entry.band >> entry.objectClass >> entry.plate)) {
      std::cerr << argv[1] << ":" << lineNumber << ": expected 9 fields\n";
      return 1;
    }
    entries.push_back(entry);
  }
  std::ofstream output(argv[2], std::ios::binary);
  output << qv::fixtures::GscRegionFileBytes(entries, argc == 3);
  if (!output.flush()) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
