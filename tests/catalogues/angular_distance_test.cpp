#include "catalogues/angular_distance.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <numbers>

#include "core/angle_units.h"

namespace qv {
namespace {

TEST(AngularDistance, AgreesWithErfa) {
  struct Case { double ra1, de1, ra2, de2; };
  // The cosine formula loses digits for small distances: 1e-7 rad (0.02") is what it keeps
  // at 0.01 degree; larger distances agree to 1e-12 rad.
  const Case cases[] = {{5.2423, -8.2016, 5.9195, 7.4071}, {0.1, 89.9, 12.1, 89.9},
                        {23.99, 0.0, 0.01, 0.0},           {3.0, -45.0, 15.0, 45.0},
                        {10.0, 20.0, 10.0 + 0.01 / 15, 20.0}};
  for (const Case& c : cases) {
    const double reference =
        eraSeps(c.ra1 * kHoursToRad, c.de1 * kDegToRad, c.ra2 * kHoursToRad, c.de2 * kDegToRad);
    const double tolerance = reference < 1e-3 ? 1e-7 : 1e-12;
    EXPECT_NEAR(AngularDistance(c.ra1, c.de1, c.ra2, c.de2), reference, tolerance)
        << c.ra1 << " " << c.de1 << " " << c.ra2 << " " << c.de2;
  }
}

TEST(AngularDistance, SamePointAndAntipodeAreExact) {
  EXPECT_EQ(AngularDistance(6.0, 30.0, 6.0, 30.0), 0.0);
  EXPECT_EQ(AngularDistance(0.0, 90.0, 13.0, 90.0), 0.0);  // the pole from any RA
  EXPECT_EQ(AngularDistance(0.0, 90.0, 5.0, -90.0), std::numbers::pi);
}

}  // namespace
}  // namespace qv
