#include "reduction/profile_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "memory_image.h"

namespace qv {
namespace {

using test::MemoryImage;
using test::PixelLight;

constexpr double kFwhmPerSigma = 2.3548200450309493;
constexpr double kSky = 1000.0;

// A frame of sky with one star, with normal noise of `noise` counts when it is positive.
MemoryImage StarFrame(double cx, double cy, double flux, double sigma, double noise, std::mt19937& random) {
  MemoryImage frame(36, 36);
  std::normal_distribution<double> scatter(0.0, noise > 0.0 ? noise : 1.0);
  for (int y = 1; y <= frame.rows(); ++y) {
    for (int x = 1; x <= frame.cols(); ++x) {
      const double value = kSky + PixelLight(cx, cy, flux, sigma, x, y) + (noise > 0.0 ? scatter(random) : 0.0);
      frame.Set(x, y, static_cast<std::uint16_t>(std::clamp(std::round(value), 0.0, 65535.0)));
    }
  }
  return frame;
}

// The box an observer draws around a star of this FWHM: its light well inside.
int HalfBoxFor(double fwhm) { return static_cast<int>(std::ceil(1.5 * fwhm)) + 1; }

// The Cramer-Rao bound of the centre (pixels, per axis) of a star of the model with
// unknown centre, flux, width and sky, measured on all pixels within 6 sigma under normal
// noise of `noise` counts: the inverse of the Fisher matrix, with the derivatives taken here
// by central differences of PixelLight.
double CramerRaoBound(double cx, double cy, double flux, double sigma, double noise) {
  constexpr int kP = 5;
  double fisher[kP][kP] = {};
  const int reach = static_cast<int>(std::ceil(6.0 * sigma)) + 1;
  const double h = 1e-5;
  for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
    for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
      const double d[kP] = {
          (PixelLight(cx + h, cy, flux, sigma, x, y) - PixelLight(cx - h, cy, flux, sigma, x, y)) / (2 * h),
          (PixelLight(cx, cy + h, flux, sigma, x, y) - PixelLight(cx, cy - h, flux, sigma, x, y)) / (2 * h),
          PixelLight(cx, cy, 1.0, sigma, x, y),
          (PixelLight(cx, cy, flux, sigma + h, x, y) - PixelLight(cx, cy, flux, sigma - h, x, y)) / (2 * h),
          1.0};
      for (int a = 0; a < kP; ++a)
        for (int b = 0; b < kP; ++b) fisher[a][b] += d[a] * d[b] / (noise * noise);
    }
  }
  // The (0, 0) element of the inverse by Gauss-Jordan elimination.
  double inverse[kP][kP] = {};
  for (int i = 0; i < kP; ++i) inverse[i][i] = 1.0;
  for (int c = 0; c < kP; ++c) {
    const double pivot = fisher[c][c];
    for (int k = 0; k < kP; ++k) fisher[c][k] /= pivot, inverse[c][k] /= pivot;
    for (int r = 0; r < kP; ++r) {
      if (r == c) continue;
      const double f = fisher[r][c];
      for (int k = 0; k < kP; ++k) fisher[r][k] -= f * fisher[c][k], inverse[r][k] -= f * inverse[c][k];
    }
  }
  return std::sqrt(inverse[0][0]);
}

// The flux of a star of S/N `snr` under noise `noise`: S/N = flux / (noise sqrt(4 pi) sigma),
// the S/N of a fit of its profile.
double FluxForSnr(double snr, double sigma, double noise) { return snr * noise * std::sqrt(4.0 * M_PI) * sigma; }

// Noise-free stars at every tenth of a pixel in both axes: the fit finds the centre to far
// below 0.01 pixels, where the threshold centroid is pulled up to 0.06 pixels towards the
// nearest pixel centre. The fit starts on the pixel nearest the star.
TEST(FitStarProfileTest, NoPixelPhaseBias) {
  std::mt19937 unused(1);
  for (const double fwhm : {2.0, 3.0, 4.0, 5.0}) {
    const double sigma = fwhm / kFwhmPerSigma;
    const int half = HalfBoxFor(fwhm);
    double worst = 0.0;
    for (int i = 0; i < 10; ++i) {
      for (int j = 0; j < 10; ++j) {
        const double cx = 18.0 + 0.1 * i, cy = 17.0 + 0.1 * j;
        const MemoryImage frame = StarFrame(cx, cy, 2e5, sigma, 0.0, unused);
        const int X = static_cast<int>(std::lround(cx)), Y = static_cast<int>(std::lround(cy));
        ProfileFit fit;
        ASSERT_TRUE(FitStarProfile(frame, X, Y, half, half, X, Y, kSky, fit)) << fwhm << " " << cx << " " << cy;
        worst = std::max({worst, std::fabs(fit.x - cx), std::fabs(fit.y - cy)});
        EXPECT_NEAR(fit.sigma, sigma, 0.01);
      }
    }
    EXPECT_LT(worst, 0.01) << "FWHM " << fwhm;
  }
}

// At S/N 50 the centres of many noisy frames scatter within 1.2 times the Cramer-Rao bound
// of the whole star, with no bias beyond their own noise; the fit's own error estimate and
// ProfileCentreError_px both tell that scatter.
TEST(FitStarProfileTest, ScatterNearThePhotonLimit) {
  constexpr double kNoise = 10.0;
  constexpr double kSnr = 50.0;
  constexpr int kFrames = 150;
  std::mt19937 random(50);
  std::uniform_real_distribution<double> phase(0.0, 1.0);
  for (const double fwhm : {2.0, 3.5, 5.0}) {
    SCOPED_TRACE(::testing::Message() << "FWHM " << fwhm);
    const double sigma = fwhm / kFwhmPerSigma;
    const double flux = FluxForSnr(kSnr, sigma, kNoise);
    const int half = HalfBoxFor(fwhm);
    // The bound hardly depends on the phase: its mean over four.
    double bound = 0.0;
    for (const double p : {0.0, 0.25, 0.5, 0.75}) bound += 0.25 * CramerRaoBound(18.0 + p, 18.0 + p / 2, flux, sigma, kNoise);
    double sumSquares = 0.0, sum = 0.0, estimated = 0.0;
    for (int k = 0; k < kFrames; ++k) {
      const double cx = 18.0 + phase(random), cy = 18.0 + phase(random);
      const MemoryImage frame = StarFrame(cx, cy, flux, sigma, kNoise, random);
      const int X = static_cast<int>(std::lround(cx)), Y = static_cast<int>(std::lround(cy));
      ProfileFit fit;
      ASSERT_TRUE(FitStarProfile(frame, X, Y, half, half, X, Y, kSky, fit));
      sum += (fit.x - cx) + (fit.y - cy);
      sumSquares += (fit.x - cx) * (fit.x - cx) + (fit.y - cy) * (fit.y - cy);
      estimated += fit.error_px;
    }
    const double scatter = std::sqrt(sumSquares / (2 * kFrames));
    estimated /= kFrames;
    EXPECT_LT(scatter, 1.2 * bound) << "scatter " << scatter << " bound " << bound;
    EXPECT_LT(std::fabs(sum / (2 * kFrames)), 4.0 * scatter / std::sqrt(2.0 * kFrames));
    EXPECT_NEAR(estimated, scatter, 0.2 * scatter);
    EXPECT_NEAR(ProfileCentreError_px(fwhm, kSnr), bound, 0.1 * bound);
  }
}

// A star whose box reaches over the frame's edge is fitted on the pixels that are on it.
TEST(FitStarProfileTest, StarAtTheFrameEdge) {
  std::mt19937 unused(1);
  const double sigma = 3.0 / kFwhmPerSigma;
  const MemoryImage frame = StarFrame(2.3, 30.6, 1e5, sigma, 0.0, unused);
  ProfileFit fit;
  ASSERT_TRUE(FitStarProfile(frame, 2, 31, 5, 5, 2, 31, kSky, fit));
  EXPECT_NEAR(fit.x, 2.3, 0.01);
  EXPECT_NEAR(fit.y, 30.6, 0.01);
}

// Boxes without a star to fit are refused, and the caller keeps its centroid.
TEST(FitStarProfileTest, RefusesBoxesWithoutAStar) {
  std::mt19937 random(3);
  ProfileFit fit;
  const MemoryImage flat(40, 40, 1000);
  EXPECT_FALSE(FitStarProfile(flat, 20, 20, 4, 4, 20, 20, 1000.0, fit));
  // Sky only: whatever the fit makes of the noise, it is no star inside the box or it fails.
  const MemoryImage sky = StarFrame(20, 20, 0.0, 1.0, 10.0, random);
  if (FitStarProfile(sky, 20, 20, 4, 4, 20, 20, kSky, fit)) {
    EXPECT_LE(std::fabs(fit.x - 20), 4.5);
    EXPECT_GE(fit.sigma, kNarrowestProfile);
  }
  // A box too small to hold the five parameters twice over.
  const MemoryImage star = StarFrame(20, 20, 1e5, 1.0, 0.0, random);
  EXPECT_FALSE(FitStarProfile(star, 20, 20, 1, 1, 20, 20, kSky, fit));
  // A box entirely off the frame.
  EXPECT_FALSE(FitStarProfile(star, -10, -10, 3, 3, -10, -10, kSky, fit));
}

TEST(ProfileCentreErrorTest, FromWidthAndSnr) {
  // sqrt(2) sqrt(sigma^2 + 1/12) / (S/N): FWHM 2.3548 (sigma 1) at S/N 10.
  EXPECT_NEAR(ProfileCentreError_px(2.3548200450309493, 10.0), std::sqrt(2.0 * (1.0 + 1.0 / 12.0)) / 10.0, 1e-12);
  EXPECT_EQ(ProfileCentreError_px(0.0, 10.0), 0.0);
  EXPECT_EQ(ProfileCentreError_px(3.0, 0.0), 0.0);
}

}  // namespace
}  // namespace qv
