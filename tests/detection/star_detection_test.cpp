#include "detection/star_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "detection/detection_truth.h"
#include "support/synthetic_star_frame.h"

namespace qv {
namespace {

using test::FluxForSnr;
using test::FoundCount;
using test::NearestStar;
using test::StarGrid;
using test::StarProfile;
using test::SyntheticFrameRecipe;
using test::SyntheticStar;
using test::SyntheticStarFrame;

constexpr double kReadNoise = 10.0;

// A 512 x 512 frame with a sky of 1000 counts and read noise only, stars of 3 pixels FWHM.
SyntheticFrameRecipe NoisySky(unsigned seed) {
  SyntheticFrameRecipe recipe;
  recipe.cols = 512;
  recipe.rows = 512;
  recipe.readNoise = kReadNoise;
  recipe.seed = seed;
  return recipe;
}

SyntheticFrameRecipe NoiseFree(int cols, int rows) {
  SyntheticFrameRecipe recipe;
  recipe.cols = cols;
  recipe.rows = rows;
  return recipe;
}

double DistanceToSegment(const DetectedStar& star, double x0, double y0, double x1, double y1) {
  const double length2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
  const double t = length2 > 0.0 ? std::clamp(((star.x - x0) * (x1 - x0) + (star.y - y0) * (y1 - y0)) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(star.x - (x0 + t * (x1 - x0)), star.y - (y0 + t * (y1 - y0)));
}

// --- Found and missed stars -------------------------------------------------------------

TEST(StarDetectionCompleteness, FindsEveryStarFromSnr10AndMostAtSnr5) {
  struct Case {
    double snr;
    double minShareFound;
  };
  // At S/N 5 the smoothed peak of a star lies about one noise above the default threshold,
  // so a good part of such stars must be found; from S/N 10 up all of them.
  for (const Case c : {Case{5.0, 0.6}, Case{10.0, 0.98}, Case{30.0, 1.0}}) {
    SyntheticFrameRecipe recipe = NoisySky(7);
    recipe.stars = StarGrid(10, 50.0, FluxForSnr(c.snr, recipe.fwhm, kReadNoise), 11);
    const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
    const int count = FoundCount(found, recipe.stars, 1.5);
    EXPECT_GE(count, c.minShareFound * recipe.stars.size()) << "S/N " << c.snr;
    EXPECT_NEAR(found.skyNoise, kReadNoise, 0.3);
    if (c.snr >= 10.0) {
      // The reported S/N is the one the truth was made with (within its own scatter).
      const DetectedStar* star = NearestStar(found, recipe.stars[55].x, recipe.stars[55].y, 1.5);
      ASSERT_NE(star, nullptr);
      EXPECT_NEAR(star->snr, c.snr, 3.0) << "S/N " << c.snr;
    }
  }
}

TEST(StarDetectionCompleteness, FewFalseSourcesOnAStarFreeNoisyFrame) {
  // Expected about two noise peaks per frame this size at the default threshold.
  int falseSources = 0;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const StarDetection found = DetectStars(SyntheticStarFrame(NoisySky(seed)), {});
    falseSources += static_cast<int>(found.stars.size());
    EXPECT_NEAR(found.skyLevel, 1000.0, 0.5);
  }
  EXPECT_LE(falseSources, 12);
}

TEST(StarDetectionCompleteness, FramesOfEveryKind) {
  // Frames as the plate solving will meet them: sizes, widths and profiles, sky, gradient,
  // noise and saturation drawn at random, stars of all fluxes from S/N 5 up (many close
  // together), hot pixels and cosmic rays.
  std::mt19937 random(99);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int isolatedBright = 0;
  int isolatedBrightFound = 0;
  for (unsigned frameNumber = 1; frameNumber <= 6; ++frameNumber) {
    SyntheticFrameRecipe recipe;
    recipe.cols = 300 + static_cast<int>(u(random) * 200);
    recipe.rows = 200 + static_cast<int>(u(random) * 200);
    recipe.fwhm = 1.8 + u(random) * 5.0;
    recipe.profile = frameNumber % 2 == 0 ? StarProfile::kGaussian : StarProfile::kMoffat;
    recipe.skyLevel = 200.0 + u(random) * 3000.0;
    recipe.gradientX = (u(random) - 0.5) * 0.5 * recipe.skyLevel / recipe.cols;
    recipe.gradientY = (u(random) - 0.5) * 0.5 * recipe.skyLevel / recipe.rows;
    recipe.readNoise = 3.0 + u(random) * 15.0;
    recipe.gain = 0.5 + u(random) * 3.0;
    recipe.saturation = 40000.0 + u(random) * 25000.0;
    recipe.seed = frameNumber;
    const double noise = test::SkyPixelNoise(recipe);
    const double faintest = FluxForSnr(5.0, recipe.fwhm, noise);
    for (int i = recipe.cols * recipe.rows / 2000; i > 0; --i) {
      recipe.stars.push_back({1.0 + u(random) * (recipe.cols - 1), 1.0 + u(random) * (recipe.rows - 1),
                              faintest / (0.0005 + u(random) * u(random))});
    }
    for (int i = 0; i < 8; ++i) {
      recipe.hotPixels.push_back({1 + static_cast<int>(u(random) * recipe.cols), 1 + static_cast<int>(u(random) * recipe.rows),
                                  500.0 + u(random) * 30000.0});
      const double x = u(random) * recipe.cols;
      const double y = u(random) * recipe.rows;
      recipe.cosmicRays.push_back({x, y, x + u(random) * 6.0, y + u(random) * 6.0, 1000.0 + u(random) * 20000.0});
    }
    DetectionSettings settings;
    settings.saturation = static_cast<std::uint16_t>(recipe.saturation);
    settings.gain = recipe.gain;
    const StarDetection found = DetectStars(SyntheticStarFrame(recipe), settings);

    // A star is isolated when no other star with 2 % of its light lies within 3 widths, nor
    // one 20 times brighter within 6 widths (the wings of a much brighter star tilt the sky
    // under a faint one, a Moffat star's wings much more than the Gaussian model of a
    // neighbour takes away).
    const auto isolated = [&recipe](const SyntheticStar& star) {
      return std::none_of(recipe.stars.begin(), recipe.stars.end(), [&](const SyntheticStar& other) {
        const double d = std::hypot(other.x - star.x, other.y - star.y);
        return &other != &star && ((d < 3.0 * recipe.fwhm && other.flux > 0.02 * star.flux) ||
                                   (d < 6.0 * recipe.fwhm && other.flux > 20.0 * star.flux));
      });
    };
    for (const SyntheticStar& star : recipe.stars) {
      const bool inside = star.x > 3.0 && star.y > 3.0 && star.x < recipe.cols - 2.0 && star.y < recipe.rows - 2.0;
      if (!inside || !isolated(star) || test::OptimalSnr(star.flux, recipe.fwhm, noise) < 10.0) continue;
      ++isolatedBright;
      isolatedBrightFound += NearestStar(found, star.x, star.y, std::max(1.0, 0.3 * recipe.fwhm)) != nullptr;
    }
    // Every well-measured star sits on an isolated true star within its noise (four times the
    // photon limit, which a Moffat image does not reach).
    for (const DetectedStar& star : found.stars) {
      if (star.snr < 30.0) continue;
      const SyntheticStar* nearest = &recipe.stars.front();
      for (const SyntheticStar& truth : recipe.stars) {
        if (std::hypot(truth.x - star.x, truth.y - star.y) < std::hypot(nearest->x - star.x, nearest->y - star.y)) nearest = &truth;
      }
      if (!isolated(*nearest)) continue;
      const double limit = 4.0 * 2.0 * recipe.fwhm / test::kFwhmPerSigma / star.snr + 0.05;
      EXPECT_LT(std::hypot(nearest->x - star.x, nearest->y - star.y), limit) << "frame " << frameNumber << " at " << star.x << " " << star.y;
    }
  }
  EXPECT_GE(isolatedBrightFound, 0.97 * isolatedBright);
}

TEST(StarDetectionCompleteness, BrightestFirst) {
  SyntheticFrameRecipe recipe = NoiseFree(128, 128);
  recipe.stars = {{30.2, 30.9, 2000.0}, {90.7, 40.1, 9000.0}, {60.4, 100.3, 5000.0}};
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  ASSERT_EQ(found.stars.size(), 3u);
  EXPECT_NEAR(found.stars[0].x, 90.7, 0.02);
  EXPECT_NEAR(found.stars[1].x, 60.4, 0.02);
  EXPECT_NEAR(found.stars[2].x, 30.2, 0.02);
}

// --- Centroids, fluxes, widths -----------------------------------------------------------

TEST(StarDetectionMeasurement, NoiseFreeCentroidsFluxesAndWidths) {
  struct Case {
    StarProfile profile;
    double fwhm;
    double placeTolerance;       // pixels
    double elongationTolerance;
  };
  // A star narrower than two pixels is undersampled: where it falls on a pixel shifts its
  // light's centre and shape a little for any estimator that does not model the pixel.
  for (const Case c : {Case{StarProfile::kGaussian, 1.6, 0.02, 0.12}, Case{StarProfile::kGaussian, 2.0, 0.01, 0.05},
                       Case{StarProfile::kGaussian, 3.0, 0.01, 0.05}, Case{StarProfile::kGaussian, 6.0, 0.01, 0.05},
                       Case{StarProfile::kMoffat, 3.0, 0.01, 0.05}}) {
    SyntheticFrameRecipe recipe = NoiseFree(160, 160);
    recipe.profile = c.profile;
    recipe.fwhm = c.fwhm;
    // Sub-pixel places that cover the whole pixel, including the halves and the edges.
    const double fractions[] = {0.0, 0.13, 0.25, 0.5, 0.62, 0.87};
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 3; ++j) {
        recipe.stars.push_back({20.0 + 24.0 * i + fractions[i], 30.0 + 45.0 * j + fractions[(i + 2 * j + 1) % 6], 30000.0});
      }
    }
    const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
    EXPECT_EQ(found.stars.size(), recipe.stars.size());
    // Moffat wings make the image look a little wider to Gaussian moments.
    EXPECT_NEAR(found.typicalFwhm, c.fwhm, (c.profile == StarProfile::kGaussian ? 0.05 : 0.15) * c.fwhm);
    for (const SyntheticStar& truth : recipe.stars) {
      const DetectedStar* star = NearestStar(found, truth.x, truth.y, 1.0);
      ASSERT_NE(star, nullptr) << truth.x << " " << truth.y;
      EXPECT_NEAR(star->x, truth.x, c.placeTolerance) << "FWHM " << c.fwhm;
      EXPECT_NEAR(star->y, truth.y, c.placeTolerance) << "FWHM " << c.fwhm;
      EXPECT_FALSE(star->saturated);
      EXPECT_NEAR(star->elongation, 1.0, c.elongationTolerance) << "FWHM " << c.fwhm;
      if (c.profile == StarProfile::kGaussian) {
        EXPECT_NEAR(star->flux, truth.flux, 0.01 * truth.flux);
        EXPECT_NEAR(star->fwhm, c.fwhm, 0.05 * c.fwhm);
      }
    }
  }
}

TEST(StarDetectionMeasurement, StarsFarWiderThanExpectedAreMeasuredWithTheirOwnWidth) {
  SyntheticFrameRecipe recipe = NoiseFree(200, 120);
  recipe.fwhm = 11.0;
  recipe.stars = {{40.3, 60.8, 4.0e5}, {100.55, 50.1, 3.0e5}, {160.9, 70.45, 2.0e5}};
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  ASSERT_EQ(found.stars.size(), 3u);
  EXPECT_NEAR(found.typicalFwhm, 11.0, 0.5);
  for (const SyntheticStar& truth : recipe.stars) {
    const DetectedStar* star = NearestStar(found, truth.x, truth.y, 1.0);
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(star->x, truth.x, 0.01);
    EXPECT_NEAR(star->y, truth.y, 0.01);
    EXPECT_NEAR(star->flux, truth.flux, 0.01 * truth.flux);
  }
}

TEST(StarDetectionMeasurement, CentroidsWithNoiseReachThePhotonLimit) {
  // Photon and read noise; a Gaussian star of width sigma against a sky of pixel noise b
  // can be placed to sqrt(2) sigma / (S/N) per axis at best (S/N as OptimalSnr gives it).
  for (const double snr : {15.0, 50.0}) {
    SyntheticFrameRecipe recipe = NoisySky(3);
    recipe.gain = 2.0;
    const double pixelNoise = test::SkyPixelNoise(recipe);
    recipe.stars = StarGrid(10, 50.0, FluxForSnr(snr, recipe.fwhm, pixelNoise), 5);
    DetectionSettings settings;
    settings.gain = recipe.gain;
    const StarDetection found = DetectStars(SyntheticStarFrame(recipe), settings);
    double sumSquares = 0.0;
    int count = 0;
    for (const SyntheticStar& truth : recipe.stars) {
      const DetectedStar* star = NearestStar(found, truth.x, truth.y, 2.0);
      if (star == nullptr) continue;
      sumSquares += (star->x - truth.x) * (star->x - truth.x) + (star->y - truth.y) * (star->y - truth.y);
      ++count;
    }
    ASSERT_GE(count, 98);
    // The star's own photons make it a little worse than the sky-limited bound.
    const double limit = std::sqrt(2.0) * recipe.fwhm / test::kFwhmPerSigma / snr;
    EXPECT_LT(std::sqrt(sumSquares / (2 * count)), 1.25 * limit) << "S/N " << snr;
  }
}

TEST(StarDetectionMeasurement, SnrOfABrightStarCountsItsOwnPhotonsWhenTheGainIsKnown) {
  SyntheticFrameRecipe recipe = NoiseFree(96, 96);
  recipe.skyLevel = 100.0;
  recipe.stars = {{48.3, 47.6, 1.0e6}};
  const SyntheticStarFrame frame(recipe);
  DetectionSettings settings;
  settings.gain = 1.0;
  const StarDetection found = DetectStars(frame, settings);
  ASSERT_EQ(found.stars.size(), 1u);
  // Weighted by its own Gaussian profile, a star limited by its own photons reaches
  // S/N = (F / 2) / sqrt(F / 3) = sqrt(3 F) / 2 (electrons).
  EXPECT_NEAR(found.stars[0].snr, std::sqrt(3.0e6) / 2.0, 0.05 * std::sqrt(3.0e6) / 2.0);
  // Without the gain only the sky counts, almost nothing here.
  EXPECT_GT(DetectStars(frame, {}).stars[0].snr, 100.0 * found.stars[0].snr);
}

TEST(StarDetectionMeasurement, SaturatedStarsAreFlaggedAndStillPlaced) {
  SyntheticFrameRecipe recipe = NoiseFree(128, 128);
  recipe.saturation = 30000.0;
  recipe.stars = {{40.3, 40.6, 2.0e6}, {90.8, 80.2, 2.0e4}};
  DetectionSettings settings;
  settings.saturation = 30000;
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), settings);
  const DetectedStar* bright = NearestStar(found, 40.3, 40.6, 1.0);
  const DetectedStar* faint = NearestStar(found, 90.8, 80.2, 1.0);
  ASSERT_NE(bright, nullptr);
  ASSERT_NE(faint, nullptr);
  EXPECT_TRUE(bright->saturated);
  EXPECT_FALSE(faint->saturated);
  // A flat top is symmetric about the star: the centroid stays on it.
  EXPECT_NEAR(bright->x, 40.3, 0.05);
  EXPECT_NEAR(bright->y, 40.6, 0.05);
}

// --- The sky ------------------------------------------------------------------------------

TEST(StarDetectionSky, FollowsAGradientWithoutFalseSources) {
  // The sky rises from 1000 to about 5000 counts across the frame (and a little downwards):
  // far more than the noise across one background box.
  SyntheticFrameRecipe recipe = NoisySky(4);
  recipe.skyLevel = 3000.0;
  recipe.gradientX = 8.0;
  recipe.gradientY = 2.0;
  recipe.stars = StarGrid(8, 64.0, FluxForSnr(20.0, recipe.fwhm, kReadNoise), 9);
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  EXPECT_GE(FoundCount(found, recipe.stars, 1.0), 63);
  EXPECT_LE(found.stars.size(), recipe.stars.size() + 4);
  EXPECT_NEAR(found.skyLevel, 3000.0, 100.0);
  EXPECT_NEAR(found.skyNoise, kReadNoise, 0.5);
  // A sky left under a star would leave a slope under the window and pull its centroid.
  for (const DetectedStar& star : found.stars) EXPECT_GT(star.flux, 0.0);
}

TEST(StarDetectionSky, StarsInABoxDoNotRaiseItsLevel) {
  // A dense cluster in one background box: the box must not think its sky brighter and
  // lose the faint stars beside the cluster.
  SyntheticFrameRecipe recipe = NoisySky(5);
  recipe.cols = recipe.rows = 256;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) recipe.stars.push_back({70.0 + 8.0 * i + 0.3, 70.0 + 8.0 * j + 0.6, 20000.0});
  }
  const SyntheticStar faint{104.4, 40.2, FluxForSnr(12.0, recipe.fwhm, kReadNoise)};
  recipe.stars.push_back(faint);
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  EXPECT_NE(NearestStar(found, faint.x, faint.y, 1.0), nullptr);
  EXPECT_NEAR(found.skyLevel, 1000.0, 1.0);
}

TEST(StarDetectionSky, StarsAroundACometsComaAreFound) {
  // A coma 120 pixels wide and 1800 counts bright in the middle of the field: the sky map
  // follows it where it can, and it must not spoil the stars around it.
  SyntheticFrameRecipe recipe = NoisySky(3);
  recipe.stars = StarGrid(16, 32.0, FluxForSnr(30.0, recipe.fwhm, kReadNoise), 4);
  recipe.glows = {{256.0, 256.0, 120.0, 3.0e7}};
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  EXPECT_NEAR(found.typicalFwhm, recipe.fwhm, 0.15);
  int outside = 0;
  int outsideFound = 0;
  for (const SyntheticStar& star : recipe.stars) {
    if (std::hypot(star.x - 256.0, star.y - 256.0) < 180.0) continue;
    ++outside;
    outsideFound += NearestStar(found, star.x, star.y, 1.0) != nullptr;
  }
  EXPECT_GE(outsideFound, 0.98 * outside);
  EXPECT_GE(FoundCount(found, recipe.stars, 1.0), 0.6 * recipe.stars.size());
}

TEST(StarDetectionSky, FlatAndEmptyFramesHaveNoStars) {
  struct Case {
    int cols, rows;
    double sky;
  };
  for (const Case c : {Case{64, 48, 1000.0}, Case{64, 48, 0.0}, Case{1, 1, 500.0}, Case{0, 0, 0.0}}) {
    SyntheticFrameRecipe recipe = NoiseFree(c.cols, c.rows);
    recipe.skyLevel = c.sky;
    const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
    EXPECT_TRUE(found.stars.empty()) << c.cols << " x " << c.rows;
    EXPECT_FALSE(found.stopped);
    if (c.cols > 0) {
      EXPECT_NEAR(found.skyLevel, c.sky, 1e-9);
    }
  }
}

// --- What is no star ----------------------------------------------------------------------

TEST(StarDetectionRejection, HotPixelsCosmicRaysAndTrails) {
  SyntheticFrameRecipe recipe = NoisySky(6);
  recipe.stars = StarGrid(6, 80.0, FluxForSnr(40.0, recipe.fwhm, kReadNoise), 8);
  // Between the stars: hot pixels of several strengths, single hits and short streaks.
  recipe.hotPixels = {{80, 120, 300.0}, {240, 80, 2000.0}, {400, 320, 20000.0}, {480, 400, 60000.0}};
  recipe.cosmicRays = {{160.2, 240.0, 166.0, 243.0, 5000.0}, {320.0, 160.0, 320.0, 168.0, 3000.0},
                       {400.0, 240.0, 403.0, 240.0, 1500.0}};
  // A fast mover across the frame and a slow one a few widths long.
  recipe.trails = {{50.0, 470.0, 150.0, 495.0, 40000.0}, {250.0, 150.0, 262.0, 154.0, 20000.0}};
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  EXPECT_EQ(FoundCount(found, recipe.stars, 1.0), 36);
  // Nothing reported on or beside a defect (a noise peak elsewhere may be).
  for (const DetectedStar& star : found.stars) {
    for (const auto& hot : recipe.hotPixels) EXPECT_GT(std::hypot(star.x - hot.x, star.y - hot.y), 4.0);
    for (const auto& ray : recipe.cosmicRays) EXPECT_GT(DistanceToSegment(star, ray.x0, ray.y0, ray.x1, ray.y1), 4.0);
    for (const auto& trail : recipe.trails) EXPECT_GT(DistanceToSegment(star, trail.x0, trail.y0, trail.x1, trail.y1), 4.0);
  }
  // A streak may break into two narrow pieces: each counts.
  EXPECT_GE(found.hotPixels + found.cosmicRays, 7);
  EXPECT_GE(found.hotPixels, 3);
  EXPECT_EQ(found.trails, 2);
}

TEST(StarDetectionRejection, ClosePairsAreKeptApartOrDropped) {
  // Pairs at separations from a third of a width to four widths, equal and unequal: every
  // star reported must sit on one of the two, never between them.
  struct Case {
    double separationFwhm;
    double fluxRatio;
    bool bothFound;  // far enough apart that both must be found
  };
  // Closer than about 0.7 widths two stars make one round image that no detector tells from
  // a single star.
  const Case cases[] = {{0.7, 1.0, false}, {1.0, 1.0, false}, {1.5, 1.0, false}, {2.0, 1.0, true},
                        {3.0, 1.0, true},  {4.0, 1.0, true},  {0.7, 0.3, false}, {1.0, 0.3, false},
                        {2.0, 0.3, true},  {3.0, 0.1, true}};
  for (const Case c : cases) {
    for (const double angle : {0.0, 0.7}) {
      // The pair in the middle, single stars around it that show what a star looks like.
      SyntheticFrameRecipe recipe = NoisySky(9);
      recipe.cols = recipe.rows = 160;
      recipe.stars = StarGrid(4, 40.0, 30000.0, 2);
      recipe.stars.erase(recipe.stars.begin() + 5, recipe.stars.begin() + 7);
      recipe.stars.erase(recipe.stars.begin() + 7, recipe.stars.begin() + 9);
      const double d = c.separationFwhm * recipe.fwhm;
      const SyntheticStar a{75.3, 77.6, 60000.0};
      const SyntheticStar b{a.x + d * std::cos(angle), a.y + d * std::sin(angle), 60000.0 * c.fluxRatio};
      recipe.stars.push_back(a);
      recipe.stars.push_back(b);
      const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
      for (const DetectedStar& star : found.stars) {
        double off = 1e9;
        for (const SyntheticStar& truth : recipe.stars) off = std::min(off, std::hypot(star.x - truth.x, star.y - truth.y));
        EXPECT_LT(off, 0.1) << "separation " << c.separationFwhm << " ratio " << c.fluxRatio << " at " << star.x
                            << " " << star.y;
      }
      const bool foundA = NearestStar(found, a.x, a.y, 0.1) != nullptr;
      const bool foundB = NearestStar(found, b.x, b.y, 0.1) != nullptr;
      if (c.bothFound) {
        EXPECT_TRUE(foundA && foundB) << "separation " << c.separationFwhm << " ratio " << c.fluxRatio;
      }
      // A pair not kept apart shows in the summary.
      if (!(foundA && foundB)) {
        EXPECT_GE(found.blends, 1) << "separation " << c.separationFwhm << " ratio " << c.fluxRatio;
      }
    }
  }
}

// --- Edges ---------------------------------------------------------------------------------

TEST(StarDetectionEdges, StarsNearTheEdgesArePlaced) {
  SyntheticFrameRecipe recipe = NoiseFree(100, 80);
  recipe.stars = {{3.3, 40.2, 20000.0}, {97.6, 30.7, 20000.0}, {50.4, 2.8, 20000.0},
                  {60.1, 77.9, 20000.0}, {3.6, 3.2, 20000.0},  {30.5, 40.5, 20000.0}};
  const StarDetection found = DetectStars(SyntheticStarFrame(recipe), {});
  EXPECT_EQ(found.stars.size(), recipe.stars.size());
  for (const SyntheticStar& truth : recipe.stars) {
    const DetectedStar* star = NearestStar(found, truth.x, truth.y, 1.0);
    ASSERT_NE(star, nullptr) << truth.x << " " << truth.y;
    EXPECT_NEAR(star->x, truth.x, 0.05);
    EXPECT_NEAR(star->y, truth.y, 0.05);
  }
}

// --- Progress and Esc ---------------------------------------------------------------------

TEST(StarDetectionProgress, ReportsRisingSharesAndStopsOnRequest) {
  SyntheticFrameRecipe recipe = NoiseFree(512, 512);
  recipe.stars = StarGrid(5, 100.0, 10000.0, 3);
  const SyntheticStarFrame frame(recipe);

  std::vector<double> shares;
  const StarDetection all = DetectStars(frame, {}, [&shares](double share) {
    shares.push_back(share);
    return true;
  });
  EXPECT_FALSE(all.stopped);
  EXPECT_EQ(all.stars.size(), 25u);
  ASSERT_GT(shares.size(), 5u);
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_GE(shares.front(), 0.0);
  EXPECT_DOUBLE_EQ(shares.back(), 1.0);

  // Esc at any point of the work stops it and leaves no stars behind.
  for (const std::size_t stopAt : {std::size_t{0}, shares.size() / 3, shares.size() - 2}) {
    std::size_t calls = 0;
    const StarDetection stopped = DetectStars(frame, {}, [&calls, stopAt](double) { return calls++ < stopAt; });
    EXPECT_TRUE(stopped.stopped) << "stopped at call " << stopAt;
    EXPECT_TRUE(stopped.stars.empty());
    EXPECT_EQ(calls, stopAt + 1);
  }
}

}  // namespace
}  // namespace qv
