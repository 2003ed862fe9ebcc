// Frames of the sky rendered with their truth, their stars found and matched with the
// catalogue of the sky around a poor pointing hint: nearly all solved, none wrongly, the
// plate centre on the truth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "astrometry/detected_image_stars.h"
#include "astrometry/solve_plate.h"
#include "astrometry/sky_vector.h"
#include "core/angle_units.h"
#include "detection/star_detection.h"
#include "support/generated_sky_frame.h"

namespace qv {
namespace {

constexpr int kFrames = 200;
constexpr double kLeastSolvedShare = 0.99;
constexpr double kCentreTolerance_arcsec = 0.1;

// Angle between two places (hours, degrees) in arcseconds, exact for small angles.
double Separation_arcsec(double ra1, double de1, double ra2, double de2) {
  const SkyVector a = SkyVectorOf(ra1, de1), b = SkyVectorOf(ra2, de2);
  const double chord = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  return 2 * std::asin(chord / 2) * kArcsecPerRadian;
}

struct FrameOutcome {
  bool solved = false;
  double centreError_arcsec = 0;
};

FrameOutcome SolveGenerated(const test::GeneratedSkyFrame& generated) {
  const test::SyntheticStarFrame frame(generated.recipe);
  const StarDetection detection = DetectStars(frame, DetectionSettings{});
  const PlateSolution solution = SolvePlate(ImageStarsOf(detection), frame.cols(), frame.rows(), generated.catalogue,
                                            generated.hint);
  FrameOutcome outcome;
  outcome.solved = solution.solved();
  if (!outcome.solved) return outcome;
  const test::SkyFrameTruth& truth = generated.truth;
  double ra = 0, de = 0;
  solution.PixelToSky(truth.xCentre(), truth.yCentre(), ra, de);
  outcome.centreError_arcsec = Separation_arcsec(ra, de, truth.ra, truth.de);
  return outcome;
}

TEST(FrameSolving, SolvesNearlyEveryGeneratedFrameAndNeverWrongly) {
  int solved = 0;
  for (int seed = 1; seed <= kFrames; ++seed) {
    const test::GeneratedSkyFrame generated = test::GenerateSkyFrame(static_cast<unsigned>(seed));
    const FrameOutcome outcome = SolveGenerated(generated);
    const test::SkyFrameTruth& t = generated.truth;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << t.cols << "x" << t.rows << " at " << t.ra << " h "
                                    << t.de << " deg, " << t.arcsecPerPixel << "\"/px, rotated " << t.rotation_deg
                                    << (t.mirrored ? ", mirrored" : ""));
    if (!outcome.solved) {
      std::printf("seed %d not solved\n", seed);
      continue;
    }
    ++solved;
    // A solution off the truth is a wrong one, whatever its size.
    EXPECT_LT(outcome.centreError_arcsec, kCentreTolerance_arcsec);
  }
  EXPECT_GE(solved, static_cast<int>(std::ceil(kLeastSolvedShare * kFrames)));
}

// A frame of unrelated stars (another part of the sky) must give no solution.
TEST(FrameSolving, FindsNoSolutionOnAnotherPartOfTheSky) {
  for (unsigned seed = 1001; seed <= 1010; ++seed) {
    test::GeneratedSkyFrame generated = test::GenerateSkyFrame(seed);
    const test::GeneratedSkyFrame elsewhere = test::GenerateSkyFrame(seed + 5000);
    generated.recipe = elsewhere.recipe;
    generated.recipe.cols = generated.truth.cols;
    generated.recipe.rows = generated.truth.rows;
    const FrameOutcome outcome = SolveGenerated(generated);
    EXPECT_FALSE(outcome.solved) << "seed " << seed;
  }
}

}  // namespace
}  // namespace qv
