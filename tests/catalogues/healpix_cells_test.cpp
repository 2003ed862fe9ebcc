// HEALPix cells: the cell of a direction against the cell's own outline, the archive's
// numbering (Barnard's star), and the cells near a disc against points thrown into it.
#include "catalogues/healpix_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/angle_units.h"

namespace qv {
namespace {

double Angle(const UnitVector& a, const UnitVector& b) {
  return std::acos(std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0));
}

TEST(HealpixCells, EveryPointInsideACellBelongsToIt) {
  // Points well inside the outline (face coordinates 0.05 to 0.95) at every cell of the low
  // levels, on both polar caps and the equatorial belt.
  for (int level = 0; level <= 4; ++level) {
    for (std::int64_t cell = 0; cell < HealpixCellCount(level); ++cell) {
      for (const auto& [x, y] : {std::pair{0.5, 0.5}, {0.05, 0.05}, {0.95, 0.95}, {0.05, 0.95}, {0.95, 0.05}})
        ASSERT_EQ(HealpixCell(level, HealpixCellPoint(level, cell, x, y)), cell)
            << "level " << level << " point " << x << "," << y;
    }
  }
  // The store's level, every 97th cell.
  for (std::int64_t cell = 0; cell < HealpixCellCount(7); cell += 97)
    ASSERT_EQ(HealpixCell(7, HealpixCellPoint(7, cell, 0.3, 0.8)), cell);
}

TEST(HealpixCells, NumbersCellsAsTheGaiaArchiveDoes) {
  // Gaia DR3 4472832130942575872 (Barnard's star): source_id / 2^35 = 130176548 is the
  // level-12 cell of the place where the archive first found it. The star moves 10.4''/yr,
  // more than a level-12 cell (52'') in five years, so that cell lies on its track from
  // 2000.0 (RA 269.45402, Dec +4.66828) to 2016.0 (269.44850, +4.73942), not at either end.
  bool onTrack = false;
  for (int step = 0; step <= 100; ++step) {
    const double t = step / 100.0;
    const UnitVector place = DirectionOf(269.45402 + t * (269.44850 - 269.45402),
                                         4.66828 + t * (4.73942 - 4.66828));
    onTrack = onTrack || HealpixCell(12, place) == 130176548;
  }
  EXPECT_TRUE(onTrack);
  // Level 8, the key of the archive's files: source_id / 2^43.
  EXPECT_EQ(HealpixCell(8, DirectionOf(269.44850, 4.73942)), 508502);
}

TEST(HealpixCells, PolesAndZeroHours) {
  // The north pole lies in cells of faces 0 to 3, the south pole in faces 8 to 11.
  EXPECT_LT(HealpixCell(7, {0, 0, 1}), 4 * (1 << 14));
  EXPECT_GE(HealpixCell(7, {0, 0, -1}), 8 * (1 << 14));
  // 0 h and 24 h are one direction.
  EXPECT_EQ(HealpixCell(7, DirectionOf(0.0, 10.0)), HealpixCell(7, DirectionOf(360.0, 10.0)));
}

TEST(HealpixCells, CellsOfTheStoreLevelAreSmallerThanThreeQuartersOfADegree) {
  // The store's record reaches 0.745 degrees from its cell's centre.
  double largest = 0;
  for (std::int64_t cell = 0; cell < HealpixCellCount(7); ++cell)
    largest = std::max(largest, HealpixCellRadius(7, cell));
  EXPECT_LT(largest / kDegToRad, 0.745);
  EXPECT_GT(largest / kDegToRad, 0.3);
}

TEST(HealpixCells, CellsNearADiscHoldEveryPointOfIt) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  struct Case {
    double ra, dec, radiusDeg;
  };
  std::vector<Case> cases = {{0.0, 0.0, 0.7},   {359.9, 45.0, 0.5}, {10.0, 89.9, 0.7},
                             {200.0, -89.95, 0.3}, {45.0, 41.81, 1.0}, {123.0, -30.0, 0.01},
                             {0.0, 90.0, 2.0}};
  // Centres on cell corners and edges of the store's level.
  for (const std::int64_t cell : {0ll, 5000ll, 65536ll, 131071ll, 196607ll}) {
    const UnitVector corner = HealpixCellPoint(7, cell, 0.0, 0.0);
    const UnitVector edge = HealpixCellPoint(7, cell, 0.5, 1.0);
    for (const UnitVector& v : {corner, edge})
      cases.push_back({std::atan2(v[1], v[0]) / kDegToRad, std::asin(v[2]) / kDegToRad, 0.5});
  }
  for (const Case& c : cases) {
    const UnitVector centre = DirectionOf(c.ra, c.dec);
    const std::vector<std::int64_t> cells = HealpixCellsNear(7, centre, c.radiusDeg * kDegToRad);
    ASSERT_TRUE(std::is_sorted(cells.begin(), cells.end()));
    // A disc of r degrees covers about pi r^2 / 0.21 cells; the search adds a ring, not more.
    EXPECT_LT(cells.size(), 40 + 4 * kPi * c.radiusDeg * c.radiusDeg / 0.21) << c.ra << " " << c.dec;
    // Points at random in the disc, many on its rim.
    const UnitVector east = DirectionOf(c.ra + 90.0, 0.0);
    const UnitVector north = {-centre[2] * std::cos(c.ra * kDegToRad),
                              -centre[2] * std::sin(c.ra * kDegToRad), std::cos(c.dec * kDegToRad)};
    for (int i = 0; i < 20000; ++i) {
      const double r = c.radiusDeg * kDegToRad * (i % 2 ? 1.0 : std::sqrt(unit(random)));
      const double angle = 2 * kPi * unit(random);
      // The centre turned by r towards the position angle `angle`.
      UnitVector p;
      for (int k = 0; k < 3; ++k)
        p[k] = centre[k] * std::cos(r) +
               (north[k] * std::cos(angle) + east[k] * std::sin(angle)) * std::sin(r);
      ASSERT_NEAR(Angle(p, centre), r, 1e-9);
      ASSERT_TRUE(std::binary_search(cells.begin(), cells.end(), HealpixCell(7, p)))
          << "field " << c.ra << " " << c.dec << " point " << i;
    }
  }
}

}  // namespace
}  // namespace qv
