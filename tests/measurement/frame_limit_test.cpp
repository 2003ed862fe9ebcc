// The limiting magnitude of a solved frame from its matched stars and its sky noise.
#include "observation/frame_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qv {
namespace {

constexpr double kZeroPoint = 25.0;

// A solved frame of sky noise 10 counts and stars of FWHM 2.355 pixels (sigma 1), whose
// matched stars obey mag = 25 - 2.5 log10(flux).
SolvedFrame FrameOf(const std::vector<double>& mags) {
  SolvedFrame solved;
  solved.plate.failure = SolveFailure::None;
  solved.detection.skyNoise = 10.0;
  solved.detection.typicalFwhm = 2.0 * std::sqrt(2.0 * std::numbers::ln2);
  for (const double mag : mags) {
    FieldStar star;
    star.record.mag = static_cast<float>(mag);
    MatchedReferenceStar match;
    match.catalogueIndex = static_cast<int>(solved.catalogue.stars.size());
    match.flux = std::pow(10.0, -0.4 * (static_cast<float>(mag) - kZeroPoint));
    match.used = true;
    solved.catalogue.stars.push_back(star);
    solved.matches.push_back(match);
  }
  return solved;
}

// The flux of S/N 5 is 5 x 10 x sqrt(4 pi) x 1 counts = 177.2: magnitude 25 - 5.621.
const double kExpectedLimit = kZeroPoint - 2.5 * std::log10(5.0 * 10.0 * std::sqrt(4.0 * std::numbers::pi));

TEST(FrameLimitingMagnitude, FromTheZeroPointAndTheFluxOfTheLimitingSnr) {
  const std::optional<double> limit = FrameLimitingMagnitude(FrameOf({11.2, 12.5, 13.1, 14.0}));
  ASSERT_TRUE(limit);
  EXPECT_NEAR(*limit, kExpectedLimit, 1e-6);
  EXPECT_NEAR(*limit, 19.379, 0.001);
  // Twice the S/N: 0.753 magnitudes brighter.
  EXPECT_NEAR(*FrameLimitingMagnitude(FrameOf({12.0, 13.0}), 10.0), kExpectedLimit - 2.5 * std::log10(2.0), 1e-6);
}

TEST(FrameLimitingMagnitude, AMismatchedRejectedOrSaturatedStarDoesNotMoveIt) {
  SolvedFrame solved = FrameOf({11.0, 12.0, 12.5, 13.0, 14.0});
  solved.matches[0].flux *= 100.0;  // a wrong pairing, 5 magnitudes off: the median ignores it
  solved.matches.push_back(solved.matches[1]);
  solved.matches.back().flux = 1.0;
  solved.matches.back().used = false;  // rejected by the plate fit
  solved.matches.push_back(solved.matches[2]);
  solved.matches.back().flux = 2.0;
  solved.matches.back().saturated = true;
  EXPECT_NEAR(*FrameLimitingMagnitude(solved), kExpectedLimit, 1e-6);
}

TEST(FrameLimitingMagnitude, UnknownWithoutSolutionStarsNoiseOrWidth) {
  SolvedFrame unsolved = FrameOf({12.0});
  unsolved.plate.failure = SolveFailure::NoUnambiguousMatch;
  EXPECT_FALSE(FrameLimitingMagnitude(unsolved));
  EXPECT_FALSE(FrameLimitingMagnitude(FrameOf({})));
  SolvedFrame noNoise = FrameOf({12.0});
  noNoise.detection.skyNoise = 0.0;
  EXPECT_FALSE(FrameLimitingMagnitude(noNoise));
  SolvedFrame noWidth = FrameOf({12.0});
  noWidth.detection.typicalFwhm = 0.0;
  EXPECT_FALSE(FrameLimitingMagnitude(noWidth));
}

}  // namespace
}  // namespace qv
