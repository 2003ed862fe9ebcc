#include "astrometry/solve_plate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "synthetic_field.h"

namespace qv {
namespace {

using test::FieldLayout;
using test::SeparationArcsec;
using test::SyntheticField;

// Every pair the solution used joins an image star with the catalogue star it shows.
void ExpectOnlyTruePairs(const PlateSolution& solution, const SyntheticField& field) {
  int wrong = 0;
  for (const StarMatch& m : solution.matches)
    if (m.used && field.truthIndex()[m.imageIndex] != m.catalogueIndex) ++wrong;
  EXPECT_EQ(wrong, 0);
}

double AngleDifference(double a_deg, double b_deg) {
  return std::fabs(std::remainder(a_deg - b_deg, 360.0));
}

struct SolveCase {
  const char* name;
  FieldLayout layout;
};

FieldLayout Field(double ra, double de, int cols, int rows, double scale, double rotation,
                bool mirrored, double offset, double direction, double scaleError, unsigned seed) {
  FieldLayout s;
  s.ra = ra;
  s.de = de;
  s.cols = cols;
  s.rows = rows;
  s.arcsecPerPixel = scale;
  s.rotation_deg = rotation;
  s.mirrored = mirrored;
  s.hintOffsetWidths = offset;
  s.hintDirection_deg = direction;
  s.scaleError = scaleError;
  s.seed = seed;
  return s;
}

// Frames of every kind the hint allows: any rotation, mirrored, the hint up to one field
// width off and the scale 15 per cent off, near both poles and across 0 h; 30 per cent of
// the catalogue stars missing from each frame, a fifth of its stars not in the catalogue,
// centroids with 0.1 pixel of noise.
const SolveCase kSolvable[] = {
    {"plain", Field(5.0, 20.0, 512, 512, 1.5, 37.0, false, 0.5, 30.0, 0.10, 1)},
    {"mirrored", Field(11.3, -35.0, 640, 480, 0.4, 200.0, true, 1.0, 250.0, -0.14, 2)},
    {"hint_one_width_off", Field(17.0, 55.0, 768, 512, 2.5, 300.0, false, 1.0, 120.0, 0.15, 3)},
    {"scale_small_by_15", Field(2.0, 5.0, 512, 768, 1.0, 91.0, true, 0.7, 0.0, -0.15, 4)},
    {"near_north_pole", Field(3.0, 89.8, 1024, 768, 2.0, 150.0, false, 0.9, 200.0, 0.08, 5)},
    {"near_south_pole", Field(20.0, -89.9, 512, 512, 3.0, 10.0, true, 0.6, 90.0, -0.1, 6)},
    {"across_0h", Field(23.995, -10.0, 768, 768, 1.2, 270.0, false, 0.8, 80.0, 0.05, 7)},
    {"large_scale", Field(8.0, 40.0, 1024, 1024, 4.0, 123.0, false, 1.0, 300.0, 0.12, 8)},
};

class SolvePlateFields : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolvePlateFields, SolvedExactToTheTruth) {
  const SyntheticField field(GetParam().layout);
  const FieldLayout& layout = field.layout();
  const PlateSolution solution =
      SolvePlate(field.image(), layout.cols, layout.rows, field.catalogue(), field.hint());
  ASSERT_TRUE(solution.solved()) << SolveFailureMessage(solution.failure);
  EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 0.1);
  EXPECT_NEAR(solution.arcsecPerPixel, layout.arcsecPerPixel, 1e-3 * layout.arcsecPerPixel);
  EXPECT_LT(AngleDifference(solution.rotation_deg, layout.rotation_deg), 0.05);
  EXPECT_EQ(solution.mirrored, layout.mirrored);
  EXPECT_EQ(solution.modelName(), "affine");
  ExpectOnlyTruePairs(solution, field);
  // Nearly all the catalogue stars found on the frame are matched.
  int shown = 0;
  for (int t : field.truthIndex()) shown += t >= 0;
  EXPECT_GE(solution.starsUsed, 0.9 * shown);
  // The scatter is the centroid noise: 0.1 pixel per axis.
  EXPECT_NEAR(solution.rmsRa_arcsec, 0.1 * layout.arcsecPerPixel, 0.03 * layout.arcsecPerPixel);
  EXPECT_NEAR(solution.rmsDe_arcsec, 0.1 * layout.arcsecPerPixel, 0.03 * layout.arcsecPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Frames, SolvePlateFields, ::testing::ValuesIn(kSolvable),
                         [](const auto& param) { return std::string(param.param.name); });

PlateSolution Solve(const SyntheticField& field) {
  return SolvePlate(field.image(), field.layout().cols, field.layout().rows, field.catalogue(),
                    field.hint());
}

TEST(SolvePlateTest, ExactCentroidsGiveAnExactPlate) {
  FieldLayout layout = Field(14.2, 33.0, 1024, 768, 1.8, 250.0, true, 0.9, 10.0, -0.12, 21);
  layout.noise_px = 0.0;
  const SyntheticField field(layout);
  const PlateSolution solution = Solve(field);
  ASSERT_TRUE(solution.solved());
  EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 1e-4);
  EXPECT_NEAR(solution.arcsecPerPixel, layout.arcsecPerPixel, 1e-7);
  EXPECT_LT(AngleDifference(solution.rotation_deg, layout.rotation_deg), 1e-5);
  EXPECT_LT(solution.rmsRa_arcsec, 1e-4);
  EXPECT_LT(solution.rmsDe_arcsec, 1e-4);
  ExpectOnlyTruePairs(solution, field);
  // Every catalogue star on the frame maps onto its image star and back.
  for (const StarMatch& m : solution.matches) {
    const CatalogueStar& star = field.catalogue()[m.catalogueIndex];
    double x = 0.0, y = 0.0, ra = 0.0, de = 0.0;
    ASSERT_TRUE(solution.SkyToPixel(star.ra, star.de, x, y));
    EXPECT_NEAR(x, field.image()[m.imageIndex].x, 1e-4);
    EXPECT_NEAR(y, field.image()[m.imageIndex].y, 1e-4);
    solution.PixelToSky(x, y, ra, de);
    EXPECT_LT(SeparationArcsec(ra, de, star.ra, star.de), 1e-6);
  }
}

// Extra terms where the optics distort the field and there are stars enough to show it.
TEST(SolvePlateTest, DistortedFieldsWithManyStarsGetTheirModel) {
  struct Case {
    double radial, tilt;
    const char* model;
  };
  for (const Case& c : {Case{2e-3, 0.0, "cubic"}, Case{0.0, 2e-3, "quadratic"}}) {
    FieldLayout layout = Field(9.0, -20.0, 1024, 1024, 2.0, 60.0, false, 0.4, 45.0, 0.05, 22);
    layout.distortion = c.radial;
    layout.tilt = c.tilt;
    layout.starsInField = 400.0;
    const SyntheticField field(layout);
    const PlateSolution solution = Solve(field);
    ASSERT_TRUE(solution.solved()) << c.model;
    EXPECT_EQ(solution.modelName(), c.model);
    EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 0.1);
    ExpectOnlyTruePairs(solution, field);
    EXPECT_LT(solution.rmsRa_arcsec, 0.15 * layout.arcsecPerPixel) << c.model;
    EXPECT_LT(solution.rmsDe_arcsec, 0.15 * layout.arcsecPerPixel) << c.model;
  }
}

// A star measured 0.6 pixel right and 0.4 pixel up of its catalogue place on an otherwise
// exact frame: paired, left out of the fit, with its residual vector pointing where it lies.
TEST(SolvePlateTest, ABadStarIsRejectedAndShowsItsResidual) {
  FieldLayout layout = Field(1.0, 60.0, 768, 768, 1.0, 15.0, false, 0.3, 200.0, 0.0, 23);
  layout.noise_px = 0.0;
  SyntheticField field(layout);
  int moved = -1;
  for (std::size_t i = 0; i < field.image().size() && moved < 0; ++i)
    if (field.truthIndex()[i] >= 0) moved = static_cast<int>(i);
  field.image()[moved].x += 0.6;
  field.image()[moved].y -= 0.4;
  const PlateSolution solution = Solve(field);
  ASSERT_TRUE(solution.solved());
  const StarMatch* match = nullptr;
  for (const StarMatch& m : solution.matches)
    if (m.imageIndex == moved) match = &m;
  ASSERT_NE(match, nullptr);
  EXPECT_FALSE(match->used);
  EXPECT_NEAR(match->dx_px, 0.6, 1e-3);
  EXPECT_NEAR(match->dy_px, -0.4, 1e-3);
  // North is up and east left (rotation 15 degrees aside): up is north, so the star's
  // declination comes out larger than the catalogue's.
  EXPECT_GT(match->dDe_arcsec, 0.0);
  EXPECT_LT(solution.rmsRa_arcsec, 1e-4);
  EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 1e-4);
}

// Hot pixels, cosmic rays and satellites that the detection let through, brighter than any
// star, take the places of the brightest stars whose triangles vote first.
TEST(SolvePlateTest, BrightSpuriousSourcesDoNotHideTheField) {
  FieldLayout layout = Field(22.0, -60.0, 768, 768, 1.3, 300.0, true, 0.7, 330.0, -0.1, 24);
  layout.starsInField = 150.0;
  SyntheticField field(layout);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> place(1.0, 768.0);
  std::vector<ImageStar>& image = field.image();
  const double brightest = image.front().flux;
  for (int k = 0; k < 40; ++k)
    image.insert(image.begin(), {place(random), place(random), 2.0 * brightest});
  std::vector<int> truth(40, -1);
  truth.insert(truth.end(), field.truthIndex().begin(), field.truthIndex().end());
  const PlateSolution solution = Solve(field);
  ASSERT_TRUE(solution.solved()) << SolveFailureMessage(solution.failure);
  EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 0.1);
  int wrong = 0;
  for (const StarMatch& m : solution.matches)
    wrong += m.used && truth[m.imageIndex] != m.catalogueIndex;
  EXPECT_EQ(wrong, 0);
}

// A wrong solution is far worse than none: star lists that have nothing to do with each
// other, dense or sparse, must give none.
TEST(SolvePlateTest, UnrelatedListsGiveNoSolution) {
  // Sparse lists are the dangerous ones (a few stars agree by chance more easily); a dense
  // one, which runs the deepest search on thousands of triangles, once.
  const std::pair<double, unsigned> cases[] = {{15.0, 31}, {15.0, 32}, {15.0, 33}, {15.0, 34},
                                               {60.0, 31}, {60.0, 32}, {300.0, 33}};
  for (const auto& [density, seed] : cases) {
    const FieldLayout layout = Field(4.0, 10.0 * seed - 300.0, 768, 512, 1.5, 10.0 * seed,
                                 seed % 2 == 0, 0.5, 90.0, 0.1, seed);
    FieldLayout other = layout;
    other.seed = seed + 100;
    FieldLayout frame = layout;
    frame.starsInField = density;
    other.starsInField = density;
    const SyntheticField field(frame);
    const SyntheticField elsewhere(other);  // the same region, other stars
    const PlateSolution solution =
        SolvePlate(field.image(), layout.cols, layout.rows, elsewhere.catalogue(), field.hint());
    EXPECT_FALSE(solution.solved()) << "density " << density << " seed " << seed;
    EXPECT_EQ(solution.failure, SolveFailure::NoUnambiguousMatch);
  }
}

// Stars on a regular lattice match themselves shifted by a step or turned by a quarter: no
// pointing is clearly better than the others.
TEST(SolvePlateTest, ALatticeIsAmbiguous) {
  FieldLayout layout = Field(7.0, 30.0, 512, 512, 2.0, 0.0, false, 0.0, 0.0, 0.0, 41);
  layout.starsInField = 0.0;
  SyntheticField field(layout);
  std::vector<CatalogueStar> lattice;
  const double step = 64.0 * layout.arcsecPerPixel / 3600.0;  // degrees
  for (int i = -20; i <= 20; ++i)
    for (int j = -20; j <= 20; ++j)
      lattice.push_back(
          {layout.ra + i * step / 15.0 / std::cos(layout.de * kDegToRad), layout.de + j * step, 12.0});
  std::vector<ImageStar> image;
  for (const CatalogueStar& star : lattice) {
    double x = 0.0, y = 0.0;
    if (field.PixelOf(star.ra, star.de, x, y) && x > 1 && x < 512 && y > 1 && y < 512)
      image.push_back({x, y, 1000.0});
  }
  ASSERT_GE(image.size(), 40u);
  const PlateSolution solution = SolvePlate(image, 512, 512, lattice, field.hint());
  EXPECT_EQ(solution.failure, SolveFailure::NoUnambiguousMatch);
}

// The image stars' position errors reach the fits: the few bright stars placed to a
// hundredth of a pixel set the plate centre, not the many faint ones placed to half a pixel.
TEST(SolvePlateTest, TheCentreFollowsTheStarsWithTheSmallestErrors) {
  constexpr int kBright = 10;
  double weighted = 0.0, alike = 0.0;
  for (unsigned seed = 1; seed <= 5; ++seed) {
    FieldLayout layout;
    layout.noise_px = 0.0;
    layout.seed = seed;
    SyntheticField field(layout);
    // The image list is brightest first.
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (std::size_t i = 0; i < field.image().size(); ++i) {
      ImageStar& star = field.image()[i];
      star.positionError_px = i < kBright ? 0.01 : 0.5;
      star.x += star.positionError_px * normal(random);
      star.y += star.positionError_px * normal(random);
    }
    const PlateSolution solution = Solve(field);
    ASSERT_TRUE(solution.solved()) << seed;
    weighted += std::pow(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 2);
    for (ImageStar& star : field.image()) star.positionError_px = 0.0;
    const PlateSolution unweighted = Solve(field);
    ASSERT_TRUE(unweighted.solved()) << seed;
    alike += std::pow(SeparationArcsec(unweighted.ra0, unweighted.de0, layout.ra, layout.de), 2);
  }
  // About 0.007" and 0.09" (the bright stars alone: 0.01 / sqrt(10) pixels of 1.5" per axis).
  EXPECT_LT(std::sqrt(weighted / 5), 0.02);
  EXPECT_GT(std::sqrt(alike / 5), 3.0 * std::sqrt(weighted / 5));
}

// Entries without a position, outside the frame, or without a magnitude are passed over,
// and the matches still name the stars by their places in the lists as given.
TEST(SolvePlateTest, UnusableEntriesArePassedOver) {
  FieldLayout layout = Field(0.5, 70.0, 640, 480, 1.1, 140.0, false, 0.5, 100.0, 0.05, 25);
  SyntheticField field(layout);
  const double nan = std::nan("");
  std::vector<ImageStar> image = field.image();
  const ImageStar unusable[] = {
      {nan, 10.0, 1e9}, {20.0, 30.0, nan}, {-5.0, 40.0, 1e9}, {50.0, 481.0, 1e9}};
  image.insert(image.begin(), std::begin(unusable), std::end(unusable));
  std::vector<CatalogueStar> catalogue = field.catalogue();
  catalogue[0].mag = nan;
  catalogue.push_back({nan, 70.0, 1.0});
  const PlateSolution solution = SolvePlate(image, 640, 480, catalogue, field.hint());
  ASSERT_TRUE(solution.solved());
  EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, layout.ra, layout.de), 0.1);
  int wrong = 0;
  for (const StarMatch& m : solution.matches) {
    ASSERT_GE(m.imageIndex, 4);
    wrong += m.used && field.truthIndex()[m.imageIndex - 4] != m.catalogueIndex;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SolvePlateTest, FailuresSayWhy) {
  const SyntheticField field(Field(12.0, 0.0, 512, 512, 1.5, 0.0, false, 0.2, 0.0, 0.0, 51));
  const std::vector<ImageStar> five(field.image().begin(), field.image().begin() + 5);
  EXPECT_EQ(SolvePlate(five, 512, 512, field.catalogue(), field.hint()).failure,
            SolveFailure::TooFewImageStars);
  EXPECT_EQ(SolvePlate(field.image(), 512, 512, {}, field.hint()).failure,
            SolveFailure::NoCatalogueStars);
  // Catalogue stars on the other side of the sky are not in the field.
  std::vector<CatalogueStar> farAway = field.catalogue();
  for (CatalogueStar& star : farAway) star.ra = std::fmod(star.ra + 12.0, 24.0);
  EXPECT_EQ(SolvePlate(field.image(), 512, 512, farAway, field.hint()).failure,
            SolveFailure::NoCatalogueStars);
  // Esc at once, and Esc after a while.
  EXPECT_EQ(SolvePlate(field.image(), 512, 512, field.catalogue(), field.hint(),
                       [](double) { return false; })
                .failure,
            SolveFailure::Stopped);
  int calls = 0;
  double lastShare = -1.0;
  bool shareGrows = true;
  const PlateSolution stoppedLater =
      SolvePlate(field.image(), 512, 512, field.catalogue(), field.hint(), [&](double share) {
        shareGrows = shareGrows && share >= lastShare && share <= 1.0;
        lastShare = share;
        return ++calls < 3;
      });
  EXPECT_EQ(stoppedLater.failure, SolveFailure::Stopped);
  EXPECT_TRUE(shareGrows);
  EXPECT_EQ(SolveFailureMessage(SolveFailure::NoCatalogueStars),
            "No catalogue stars in the field.");
}

}  // namespace
}  // namespace qv
