// The 20-byte record of the Gaia store: what goes in comes out within the units of the
// record, at the poles and at 0 h too; what does not fit is refused.
#include "catalogues/gaia_record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogues/gaia_field.h"
#include "catalogues/healpix_cells.h"
#include "core/angle_units.h"

namespace qv {
namespace {

// The record stores a place relative to a cell. Packing takes the cell number and unpacking takes
// that cell's plane, so both must come from the same cell.
std::int64_t CellOf(const GaiaStar& star) {
  return HealpixCell(kGaiaCellLevel, DirectionOf(star.ra, star.dec));
}

// Angle between the two places in milliarcseconds. atan2 of the cross-product length over the dot
// product stays accurate at sub-mas separations, where acos of a dot product near 1 loses the
// difference.
double SeparationMas(const GaiaStar& a, const GaiaStar& b) {
  const UnitVector u = DirectionOf(a.ra, a.dec), v = DirectionOf(b.ra, b.dec);
  const UnitVector c = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                    u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / kMasToRad;
}

TEST(GaiaRecord, KeepsEveryQuantityWithinItsUnit) {
  struct Case {
    const char* what;
    double ra, dec;
  };
  // The places cover an ordinary star, both sides of 0 h, the poles and the equator, where a wrap
  // or a singular axis would show in the round trip.
  const Case cases[] = {{"ordinary", 83.8221, -5.3911},     {"just after 0 h", 0.0000001, 12.0},
                        {"just before 24 h", 359.9999999, -12.0}, {"north pole", 17.0, 90.0},
                        {"near the south pole", 250.0, -89.9999}, {"equator", 180.0, 0.0}};
  for (const Case& c : cases) {
    GaiaStar star;
    star.ra = c.ra;
    star.dec = c.dec;
    star.hasMotion = true;
    // High proper motion and parallax values, all inside the limits RefusesWhatItCannotHold
    // probes.
    star.pmra = -801.551;
    star.pmdec = 10362.394;
    star.parallax = 546.976;
    star.g = 8.1940;
    star.bp = 9.4506;
    star.rp = 6.9968;
    GaiaRecord record;
    // A kStored result is required before unpacking; any other result means the record was not
    // filled.
    ASSERT_EQ(PackGaiaStar(star, CellOf(star), record), GaiaPacking::kStored) << c.what;
    const GaiaStar back = UnpackGaiaStar(record, GaiaCellPlane(CellOf(star)));
    // Half a unit on each of two axes gives at most sqrt(0.01² + 0.01²) ≈ 0.0141 mas, just under
    // this bound.
    EXPECT_LT(SeparationMas(star, back), 0.015) << c.what;  // half of 0.02 mas on each axis
    // Even the place 1e-7 degrees before 24 h must come back inside [0, 360).
    EXPECT_GE(back.ra, 0.0);
    EXPECT_LT(back.ra, 360.0);
    EXPECT_TRUE(back.hasMotion);
    EXPECT_NEAR(back.pmra, star.pmra, 0.0015) << c.what;
    EXPECT_NEAR(back.pmdec, star.pmdec, 0.0015) << c.what;
    EXPECT_NEAR(back.parallax, star.parallax, 0.0125) << c.what;
    EXPECT_NEAR(back.g, star.g, 0.0005) << c.what;
    // bp and rp are optional, so presence is asserted before they are dereferenced.
    ASSERT_TRUE(back.bp && back.rp);
    EXPECT_NEAR(*back.bp, *star.bp, 0.001) << c.what;
    EXPECT_NEAR(*back.rp, *star.rp, 0.001) << c.what;
  }
}

TEST(GaiaRecord, MarksWhatTheArchiveDoesNotGive) {
  GaiaStar star;
  star.ra = 10;
  star.dec = 20;
  star.g = 20.5;
  star.parallax = -1.2;  // negative parallaxes are taken as 0
  GaiaRecord record;
  ASSERT_EQ(PackGaiaStar(star, CellOf(star), record), GaiaPacking::kStored);
  const GaiaStar back = UnpackGaiaStar(record, GaiaCellPlane(CellOf(star)));
  // hasMotion, bp and rp were never set, and the record keeps them marked absent rather than
  // filling in zeros.
  EXPECT_FALSE(back.hasMotion);
  EXPECT_FALSE(back.bp);
  EXPECT_FALSE(back.rp);
  EXPECT_EQ(back.parallax, 0.0);
  EXPECT_NEAR(back.g, 20.5, 0.0005);
}

TEST(GaiaRecord, RefusesWhatItCannotHold) {
  GaiaStar star;
  star.ra = 10;
  star.dec = 20;
  star.g = 12;
  star.hasMotion = true;
  star.pmra = 12600;  // beyond 12.58''/yr
  GaiaRecord record;
  EXPECT_EQ(PackGaiaStar(star, CellOf(star), record), GaiaPacking::kMotionTooLarge);
  // 12500 lies just inside the limit, so the same star now packs.
  star.pmra = 12500;
  EXPECT_EQ(PackGaiaStar(star, CellOf(star), record), GaiaPacking::kStored);
  // A place a degree from the cell it is filed under.
  GaiaStar far = star;
  // Filed under the cell of Dec 20 but placed 1.5 degrees north, beyond the reach of the cell's
  // record.
  far.dec = 21.5;
  EXPECT_EQ(PackGaiaStar(far, CellOf(star), record), GaiaPacking::kOutsideCell);
  // The opposite side of the sky.
  far.ra = 190;
  far.dec = -20;
  EXPECT_EQ(PackGaiaStar(far, CellOf(star), record), GaiaPacking::kOutsideCell);
}

// The place is cut, not rounded: 17.29999 s becomes 17.2 and 359.9999999 degrees becomes
// 23h59m59.9s rather than 24h.
TEST(GaiaDesignation, CutsThePlaceAt2016ToTenthsOfASecondAndArcseconds) {
  struct Case {
    double ra, dec;
    const char* name;
  };
  // The minus sign survives when a southern place cuts to zero, as in -0.0001 degrees.
  const Case cases[] = {
      {269.44850252, 4.73942005, "G175747.6+044421"},  // Barnard's star
      {0.0, 0.0, "G000000.0+000000"},
      {359.9999999, -0.0001, "G235959.9-000000"},       // just before 24 h, just south
      {83.8220833, -5.3911111, "G053517.2-052327"},  // 5h35m17.29999s, 5d23m27.99996s
      {180.0, 90.0, "G120000.0+900000"},
      {12.5, -89.99999, "G005000.0-895959"},
  };
  for (const Case& c : cases) EXPECT_EQ(GaiaDesignation(c.ra, c.dec), c.name) << c.ra << " " << c.dec;
}

}  // namespace
}  // namespace qv
