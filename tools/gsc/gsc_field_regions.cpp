// Lists the GSC regions a field query opens for a field, with REGIONS.DAT found as the
// program finds it; with --files, the region files below a catalogue root instead, one a line.
// Usage: gsc_field_regions RA_HOURS DE_DEG FIELD_DEG [--files]
#include <cstdlib>
#include <iostream>
#include <string>

#include "catalogues/field_query.h"
#include "catalogues/gsc_zones.h"

int main(int argc, char** argv) {
  const bool files = argc == 5 && std::string(argv[4]) == "--files";
  if (argc != 4 && !files) {
    std::cerr << "usage: gsc_field_regions RA_HOURS DE_DEG FIELD_DEG [--files]\n";
    return 2;
  }
  const double ra = std::atof(argv[1]), de = std::atof(argv[2]), field = std::atof(argv[3]);
  const std::vector<int> regions = qv::GscRegionsForField(ra, de, field, field);
  if (files) {
    for (int region : regions) std::cout << qv::GscRegionFile(region) << '\n';
    return 0;
  }
  std::cout << regions.size() << " regions:";
  for (int region : regions) std::cout << ' ' << region;
  std::cout << '\n';
  return 0;
}
