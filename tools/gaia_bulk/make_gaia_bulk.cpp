// Writes a Gaia DR3 bulk file (gzipped ECSV) for tests and benchmarks by hand or script.
// Usage: make_gaia_bulk OUT.csv.gz STARS.txt   (lines "source_id ra dec G [pmra pmdec parallax]",
//                                               "#" starts a comment)
//        make_gaia_bulk OUT.csv.gz --sky COUNT SEED
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gaia_bulk_fixture.h"

int main(int argc, char** argv) {
  using qv::fixture::BulkStar;
  if (argc == 5 && std::string(argv[2]) == "--sky") {
    const auto stars = qv::fixture::GenerateSkyStars(std::strtoull(argv[3], nullptr, 10),
                                                     static_cast<std::uint32_t>(std::atoi(argv[4])));
    return qv::fixture::WriteGaiaBulkFile(argv[1], stars) ? 0 : 1;
  }
  if (argc != 3) {
    std::cerr << "usage: make_gaia_bulk OUT.csv.gz STARS.txt | make_gaia_bulk OUT.csv.gz --sky COUNT SEED\n";
    return 2;
  }
  std::ifstream in(argv[2]);
  std::vector<BulkStar> stars;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    BulkStar s;
    double ra = 0, dec = 0, g = 0, pmra = 0, pmdec = 0, parallax = 0;
    if (!(fields >> s.sourceId >> ra >> dec >> g)) {
      std::cerr << "make_gaia_bulk: cannot read \"" << line << "\"\n";
      return 1;
    }
    s.ra = ra;
    s.dec = dec;
    s.g = g;
    if (fields >> pmra >> pmdec >> parallax) {
      s.pmra = pmra;
      s.pmdec = pmdec;
      s.parallax = parallax;
    }
    stars.push_back(s);
  }
  return qv::fixture::WriteGaiaBulkFile(argv[1], stars) ? 0 : 1;
}
