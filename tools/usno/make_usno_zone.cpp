// Writes a USNO zone (STEM.ACC and STEM.CAT) of stars spread evenly over 0..24 h, for trials
// and measurements of the field query.
// Usage: make_usno_zone DIRECTORY ZONE COUNT
#include <cstdlib>
#include <iostream>
#include <string>

#include "usno_fixture.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_usno_zone DIRECTORY ZONE COUNT\n";
    return 2;
  }
  const int zone = std::atoi(argv[2]);
  const long long count = std::atoll(argv[3]);
  if (zone < 1 || zone > 24 || count < 0) {
    std::cerr << "ZONE must be 1..24 and COUNT not negative\n";
    return 2;
  }
  if (!qv::fixtures::WriteUniformUsnoZone(argv[1], zone, static_cast<std::uint64_t>(count))) {
    std::cerr << "cannot write the zone into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
