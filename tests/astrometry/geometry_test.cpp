// The tangent plane of the matcher against the program's StdCoordin and RaDecl, the sky
// region a hint asks for, the inverse of the plate model, and the pairing of positions.
#include <gtest/gtest.h>

#include <cmath>

#include "astrometry/plate_model.h"
#include "astrometry/sky_vector.h"
#include "astrometry/solve_hint.h"
#include "astrometry/star_pairing.h"
#include "reduction/standard_coordinates.h"
#include "synthetic_field.h"

namespace qv {
namespace {

TEST(TangentPlaneTest, AgreesWithStdCoordinAndRaDecl) {
  // Centres on the equator, across 0 h and close to both poles; points up to 3 degrees off.
  const double centres[][2] = {{0.0, 0.0}, {23.99, -10.0}, {5.5, 45.0}, {18.0, 89.9}, {3.0, -89.8}};
  const double offsets[][2] = {{0.0, 0.5}, {0.1, -1.0}, {-0.2, 3.0}, {0.05, 0.0}};
  for (const auto& c : centres) {
    const TangentPlane plane(SkyVectorOf(c[0], c[1]));
    for (const auto& o : offsets) {
      const double ra = std::fmod(c[0] + o[0] + 24.0, 24.0);
      const double de = std::clamp(c[1] + o[1], -89.99, 89.99);
      double X = 0.0, Y = 0.0, Xref = 0.0, Yref = 0.0;
      ASSERT_TRUE(plane.Project(SkyVectorOf(ra, de), X, Y));
      StdCoordin(c[0], c[1], ra, de, Xref, Yref);
      EXPECT_NEAR(X, Xref, 1e-13);
      EXPECT_NEAR(Y, Yref, 1e-13);
      double raBack = 0.0, deBack = 0.0, raRef = 0.0, deRef = 0.0;
      RaDeOf(plane.Direction(X, Y), raBack, deBack);
      RaDecl(c[0], c[1], X, Y, raRef, deRef);
      EXPECT_LT(test::SeparationArcsec(raBack, deBack, raRef, deRef), 1e-6);
    }
  }
  // The far side of the sky has no standard coordinates.
  double X = 0.0, Y = 0.0;
  EXPECT_FALSE(TangentPlane(SkyVectorOf(6.0, 10.0)).Project(SkyVectorOf(18.0, -10.0), X, Y));
}

// Every frame the hint allows lies inside the region: centre one field width off in any
// direction, scale 15 per cent larger, rotated by 45 degrees (the diagonal widest).
TEST(CatalogueRegionForTest, HoldsEveryFrameTheHintAllows) {
  struct Frame {
    int cols, rows;
    double scale, de;
  };
  for (const Frame& f :
       {Frame{512, 512, 0.4, 10.0}, Frame{6248, 4176, 4.0, -50.0}, Frame{4096, 3072, 2.0, 89.5}}) {
    for (double direction = 0.0; direction < 360.0; direction += 45.0) {
      test::FieldLayout layout;
      layout.de = f.de;
      layout.cols = f.cols;
      layout.rows = f.rows;
      layout.arcsecPerPixel = f.scale;
      layout.rotation_deg = 45.0;
      layout.hintOffsetWidths = 1.0;
      layout.hintDirection_deg = direction;
      layout.scaleError = -0.15 / 1.15;  // the true scale is 15 per cent above the hint's
      layout.starsInField = 0.0;
      const test::SyntheticField field(layout);
      const SkyRegion region = CatalogueRegionFor(field.hint(), f.cols, f.rows);
      EXPECT_DOUBLE_EQ(region.ra, field.hint().ra);
      EXPECT_DOUBLE_EQ(region.de, field.hint().de);
      // The frame's corners, from its true centre and scale.
      const double halfDiagonal_deg = 0.5 * std::hypot(f.cols, f.rows) * f.scale / 3600.0;
      const double offset_deg = std::max(f.cols, f.rows) * f.scale / 3600.0;
      EXPECT_GE(region.radius_deg, halfDiagonal_deg + offset_deg) << f.cols << " " << direction;
      EXPECT_LE(region.radius_deg, 1.3 * (halfDiagonal_deg + offset_deg));
    }
  }
}

TEST(PlateModelTest, InverseRoundTripsACubicModel) {
  PlateModel model;
  model.order = PlateOrder::Cubic;
  model.xCentre = 1024.5;
  model.yCentre = 768.5;
  model.halfSize = 1024.0;
  const double s = 1e-5;
  model.xTerms = {2e-7, s * 1024, 0.1 * s * 1024, 3e-8, -2e-8, 1e-8, 4e-8, 1e-8, 4e-8, 0};
  model.yTerms = {-1e-7, -0.1 * s * 1024, -s * 1024, 1e-8, 2e-8, -3e-8, 0, 4e-8, 1e-8, 4e-8};
  for (double x : {1.0, 500.0, 1024.5, 2048.0})
    for (double y : {1.0, 700.0, 1536.0}) {
      double X = 0.0, Y = 0.0, xBack = 0.0, yBack = 0.0;
      model.Evaluate(x, y, X, Y);
      ASSERT_TRUE(model.Invert(X, Y, xBack, yBack));
      EXPECT_NEAR(xBack, x, 1e-8);
      EXPECT_NEAR(yBack, y, 1e-8);
    }
}

TEST(PairMutualNearestTest, PairsEachFoundStarOnceWithinTheRadius) {
  const std::vector<PixelPoint> found = {{10, 10}, {50, 50}, {52, 50}, {200, 200}};
  const PointGrid grid(found, 3.0);
  // Two predictions near the star at (10, 10): only the nearer one gets it. The prediction
  // between the close pair takes the nearer of the two. (300, 300) has no star near.
  const std::vector<PixelPoint> predicted = {
      {11.5, 10}, {10.5, 10.2}, {51.2, 50}, {300, 300}, {203.5, 200}};
  const std::vector<PointPair> pairs = PairMutualNearest(predicted, grid, 3.0);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].predicted, 1);
  EXPECT_EQ(pairs[0].found, 0);
  EXPECT_EQ(pairs[1].predicted, 2);
  EXPECT_EQ(pairs[1].found, 2);
  EXPECT_TRUE(PairMutualNearest(predicted, PointGrid({}, 3.0), 3.0).empty());
}

}  // namespace
}  // namespace qv
