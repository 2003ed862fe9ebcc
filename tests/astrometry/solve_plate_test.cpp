#include "astrometry/solve_plate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "synthetic_field.h"

namespace qv {
namespace {

using test::FieldSpec;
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
  FieldSpec spec;
};

FieldSpec Field(double ra, double de, int cols, int rows, double scale, double rotation,
                bool mirrored, double offset, double direction, double scaleError, unsigned seed) {
  FieldSpec s;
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
  const SyntheticField field(GetParam().spec);
  const FieldSpec& spec = field.spec();
  const PlateSolution solution =
      SolvePlate(field.image(), spec.cols, spec.rows, field.catalogue(), field.hint());
  ASSERT_TRUE(solution.solved()) << SolveFailureMessage(solution.failure);
  EXPECT_LT(SeparationArcsec(solution.ra0, solution.de0, spec.ra, spec.de), 0.1);
  EXPECT_NEAR(solution.arcsecPerPixel, spec.arcsecPerPixel, 1e-3 * spec.arcsecPerPixel);
  EXPECT_LT(AngleDifference(solution.rotation_deg, spec.rotation_deg), 0.05);
  EXPECT_EQ(solution.mirrored, spec.mirrored);
  EXPECT_EQ(solution.modelName(), "affine");
  ExpectOnlyTruePairs(solution, field);
  // Nearly all the catalogue stars found on the frame are matched.
  int shown = 0;
  for (int t : field.truthIndex()) shown += t >= 0;
  EXPECT_GE(solution.starsUsed, 0.9 * shown);
  // The scatter is the centroid noise: 0.1 pixel per axis.
  EXPECT_NEAR(solution.rmsRa_arcsec, 0.1 * spec.arcsecPerPixel, 0.03 * spec.arcsecPerPixel);
  EXPECT_NEAR(solution.rmsDe_arcsec, 0.1 * spec.arcsecPerPixel, 0.03 * spec.arcsecPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Frames, SolvePlateFields, ::testing::ValuesIn(kSolvable),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qv
