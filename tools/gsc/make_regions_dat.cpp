// Builds REGIONS.DAT from the published GSC small-region table (data/gsc/regions.txt).
// Usage: make_regions_dat REGIONS_TXT OUTPUT
//
// Each record holds the centre of the region (mean of its RA and Dec boundaries, degrees)
// and the code n that says the region lies within 5.3/n degrees of that centre. n starts
// at the region's subdivision depth k and is lowered where the region reaches farther
// (regions much wider than tall, near the poles), so the field query never leaves out a
// region that holds stars of the field.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>

#include "catalogues/angular_distance.h"
#include "catalogues/gsc_zones.h"
#include "catalogues/region_table.h"

namespace {

// Points per boundary edge sampled for the region's reach; the boundary lines are smooth, so
// the sampling error is far below the margin.
constexpr int kEdgeSamples = 200;
constexpr double kReachMarginDeg = 1e-4;

double ReachDeg(double raLo, double raHi, double deLo, double deHi, double raC, double deC) {
  double reach = 0;
  auto consider = [&](double ra, double de) {
    reach = std::max(reach, qv::AngularDistance(raC / 15, deC, ra / 15, de) * 180 / std::numbers::pi);
  };
  for (int i = 0; i <= kEdgeSamples; ++i) {
    const double t = static_cast<double>(i) / kEdgeSamples;
    consider(raLo + (raHi - raLo) * t, deLo);
    consider(raLo + (raHi - raLo) * t, deHi);
    consider(raLo, deLo + (deHi - deLo) * t);
    consider(raHi, deLo + (deHi - deLo) * t);
  }
  return reach;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_regions_dat REGIONS_TXT OUTPUT\n";
    return 2;
  }
  std::ifstream input(argv[1]);
  if (!input) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string output;
  int expected = 1, lowered = 0;
  std::string line;
  while (std::getline(input, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int region = 0, largeRegion = 0, depth = 0;
    std::string directory;
    double raLo, raHi, deLo, deHi;
    if (!(fields >> region >> largeRegion >> depth >> directory >> raLo >> raHi >> deLo >> deHi) ||
        region != expected || depth < 1) {
      std::cerr << "bad line for region " << expected << ": " << line << "\n";
      return 1;
    }
    const double raC = (raLo + raHi) / 2, deC = (deLo + deHi) / 2;
    const double reach = ReachDeg(raLo, raHi, deLo, deHi, raC, deC) + kReachMarginDeg;
    int n = depth;
    while (n > 1 && 5.3 / n < reach) --n;
    if (n != depth) ++lowered;
    output += qv::EncodeRegionRecord(
        {static_cast<float>(raC), static_cast<float>(deC), static_cast<std::uint8_t>(n)});
    ++expected;
  }
  if (expected - 1 != qv::kMaxGSCRegion) {
    std::cerr << "expected " << qv::kMaxGSCRegion << " regions, read " << expected - 1 << "\n";
    return 1;
  }
  std::ofstream(argv[2], std::ios::binary) << output;
  std::cout << expected - 1 << " regions, " << lowered << " with n below their depth\n";
  return 0;
}
