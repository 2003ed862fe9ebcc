// Lists the GSC regions a field query opens for a field, with REGIONS.DAT found as the
// program finds it. Usage: gsc_field_regions RA_HOURS DE_DEG FIELD_DEG
#include <cstdlib>
#include <iostream>

#include "catalogues/field_query.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: gsc_field_regions RA_HOURS DE_DEG FIELD_DEG\n";
    return 2;
  }
  const double ra = std::atof(argv[1]), de = std::atof(argv[2]), field = std::atof(argv[3]);
  const std::vector<int> regions = qv::GscRegionsForField(ra, de, field, field);
  std::cout << regions.size() << " regions:";
  for (int region : regions) std::cout << ' ' << region;
  std::cout << '\n';
  return 0;
}
