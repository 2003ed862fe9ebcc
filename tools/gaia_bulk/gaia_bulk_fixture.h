// Gaia DR3 bulk files as the archive serves them (GaiaSource_*.csv.gz): gzipped, ECSV header
// lines starting with "#", a comma-separated table with the columns of gaia_source in their
// order (a subset of them) and "null" for values not given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::fixture {

struct BulkStar {
  std::uint64_t sourceId = 0;
  std::optional<double> ra, dec;            // degrees at 2016.0
  std::optional<double> parallax;           // mas
  std::optional<double> pmra, pmdec;        // mas/yr, pmra times cos(dec)
  std::optional<double> g, bp, rp;          // magnitudes
  std::optional<double> radialVelocity;     // km/s
};

// Writes `stars` as one bulk file at `path`, gzipped unless `gzipped` is false.
bool WriteGaiaBulkFile(const std::string& path, const std::vector<BulkStar>& stars,
                       bool gzipped = true);

// `count` stars with the seed `seed`: most spread evenly over the sky, a share crowded near
// both poles and near 0 h, G from 5 to 20. Some have no parallax and motion (two-parameter
// solutions), no BP and RP, a negative parallax or a motion of arcseconds a year; a few
// have no G. Source ids carry the star's level-12 cell in the archive's way only roughly:
// nothing reads the cell from them.
std::vector<BulkStar> GenerateSkyStars(std::uint64_t count, std::uint32_t seed);

}  // namespace qv::fixture
