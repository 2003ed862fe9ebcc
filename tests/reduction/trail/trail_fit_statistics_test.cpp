// The trailed-image fit over many generated frames: trails of 0 to 40 pixels at S/N 10 to
// 100, any direction and pixel phase. Its centre scatters along and across the trail within
// 1.2 times the Cramer-Rao bound of the trailed model, and the errors it reports match the
// scatter seen (0.8 .. 1.25).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "reduction/trail_fit.h"
#include "reduction/trail_model.h"
#include "trail_frames.h"

namespace qv {
namespace {

using test::AlongAcross;
using test::RequestFor;
using test::Split;
using test::TrailTruth;

constexpr double kNoise = 8.0;  // read noise (counts)
constexpr int kFrameSize = 64;
// Trials a case: the ratio of two scatters from this many is good to about 6 per cent.
constexpr int kTrials = 150;

// The flux that gives the trail the S/N `snr` when measured with its own image as weight:
// the flux over its error noise / sqrt(sum of share^2) for the known shape.
double FluxForSnr(const TrailTruth& truth, double snr) {
  PixelList all;
  for (int y = 1; y <= kFrameSize; ++y)
    for (int x = 1; x <= kFrameSize; ++x) {
      all.x.push_back(x);
      all.y.push_back(y);
    }
  TrailImage image;
  DrawTrail(test::ShapeOf(truth), truth.x, truth.y, all, TrailDerivatives::kNone, image);
  double sum = 0;
  for (const double s : image.share) sum += s * s;
  return snr * kNoise / std::sqrt(sum);
}

struct Scatter {
  double seen2 = 0, bound2 = 0, reported2 = 0;
  void Add(double seen, double bound, double reported) {
    seen2 += seen * seen;
    bound2 += bound * bound;
    reported2 += reported * reported;
  }
  double OverBound() const { return std::sqrt(seen2 / bound2); }
  double OverReported() const { return std::sqrt(seen2 / reported2); }
};

// A case, with the largest ratio of the scatter seen to the bound (and to the reported error)
// it is held to: 1.2 (1.25) where the fit reaches the bound. At S/N 10 the ends of a long
// trail are barely above the noise (S/N about 3 per star width on 40 pixels), the likelihood
// along the trail is no longer near a parabola and no estimator reaches the asymptotic
// bound there: the fit's scatter along a 40-pixel trail at S/N 10 is about 1.3 times the
// bound.
struct Case {
  double length_px, snr;
  double boundLimit = 1.2, reportedLimit = 1.25;
};

class TrailScatterTest : public ::testing::TestWithParam<Case> {};

TEST_P(TrailScatterTest, WithinTheBoundAndAsReported) {
  const Case c = GetParam();
  std::mt19937 random(static_cast<unsigned>(1000 * c.length_px + c.snr));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Scatter along, across;
  int failed = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    TrailTruth truth;
    truth.length_px = c.length_px;
    truth.angle_rad = std::numbers::pi * unit(random);
    truth.x = 32 + unit(random) - 0.5;
    truth.y = 32 + unit(random) - 0.5;
    truth.flux = FluxForSnr(truth, c.snr);
    const test::SyntheticStarFrame frame(test::TrailRecipe(truth, kNoise, 7919 * trial + 13, kFrameSize));
    // The prediction stands up to a pixel off along the trail and half a pixel across.
    const AlongAcross off{2 * unit(random) - 1, unit(random) - 0.5};
    const double ux = std::cos(truth.angle_rad), uy = std::sin(truth.angle_rad);
    const TrailFitResult fit = FitTrail(
        frame, RequestFor(truth, kNoise, ux * off.along - uy * off.across, uy * off.along + ux * off.across));
    if (!fit.valid) {
      ++failed;
      continue;
    }
    CentreCovariance bound;
    ASSERT_TRUE(TrailCentreBound(test::ShapeOf(truth), truth.x, truth.y, truth.flux, kNoise, 0, kFrameSize,
                                 kFrameSize, bound));
    const AlongAcross error = Split(fit.x - truth.x, fit.y - truth.y, truth.angle_rad);
    const double boundAlong = std::sqrt(ux * ux * bound.varX + 2 * ux * uy * bound.covXY + uy * uy * bound.varY);
    const double boundAcross = std::sqrt(uy * uy * bound.varX - 2 * ux * uy * bound.covXY + ux * ux * bound.varY);
    along.Add(error.along, boundAlong, fit.alongError_px);
    across.Add(error.across, boundAcross, fit.acrossError_px);
  }
  std::printf("trail %4.0f px  S/N %5.0f  along: rms %.3f px, /bound %.2f, /reported %.2f   across: rms %.3f px, "
              "/bound %.2f, /reported %.2f   failed %d\n",
              c.length_px, c.snr, std::sqrt(along.seen2 / (kTrials - failed)), along.OverBound(), along.OverReported(),
              std::sqrt(across.seen2 / (kTrials - failed)), across.OverBound(), across.OverReported(), failed);
  EXPECT_EQ(failed, 0);
  EXPECT_LE(along.OverBound(), c.boundLimit);
  EXPECT_LE(across.OverBound(), c.boundLimit);
  EXPECT_GE(along.OverReported(), 0.8);
  EXPECT_LE(along.OverReported(), c.reportedLimit);
  EXPECT_GE(across.OverReported(), 0.8);
  EXPECT_LE(across.OverReported(), c.reportedLimit);
}

INSTANTIATE_TEST_SUITE_P(Trails, TrailScatterTest,
                         ::testing::Values(Case{0, 10}, Case{0, 30}, Case{0, 100}, Case{3, 10}, Case{3, 30},
                                           Case{3, 100}, Case{10, 10}, Case{10, 30}, Case{10, 100}, Case{20, 10},
                                           Case{20, 30}, Case{20, 100}, Case{40, 10, 1.35, 1.35}, Case{40, 30}, Case{40, 100}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return "Trail" + std::to_string(static_cast<int>(param.param.length_px)) + "Snr" +
                                  std::to_string(static_cast<int>(param.param.snr));
                         });

}  // namespace
}  // namespace qv
