// Frames of the sky with their truth, for the plate solving tests and benchmarks: a random
// place (near the poles and across 0 h too), rotation, mirroring and scale, the catalogue of
// the sky around a pointing hint that is off by up to a field width and a scale off by up
// to 15 %, and a frame rendered from it with part of the catalogue missing, stars the
// catalogue lacks, hot pixels, cosmic rays, a gradient, saturated and faint stars.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "astrometry/solve_hint.h"
#include "astrometry/star_lists.h"
#include "core/angle_units.h"
#include "reduction/standard_coordinates.h"
#include "support/synthetic_star_frame.h"

namespace qv::test {

// Where a frame really points: its centre pixel ((cols + 1) / 2, (rows + 1) / 2) is the
// tangent point; the frame's x axis points west when unrotated (north up, east left),
// turned by `rotation_deg`, and the other way round when mirrored.
struct SkyFrameTruth {
  double ra = 0, de = 0;  // hours, degrees
  double arcsecPerPixel = 1;
  double rotation_deg = 0;
  bool mirrored = false;
  int cols = 512, rows = 512;

  double xCentre() const { return (cols + 1) / 2.0; }
  double yCentre() const { return (rows + 1) / 2.0; }

  void PixelToStandard(double x, double y, double& X, double& Y) const {
    const double s = arcsecPerPixel / kArcsecPerRadian, c = std::cos(rotation_deg * kDegToRad),
                 n = std::sin(rotation_deg * kDegToRad);
    const double u = (mirrored ? -1 : 1) * (x - xCentre()), v = -(y - yCentre());
    X = s * (c * u - n * v);
    Y = s * (n * u + c * v);
  }
  void StandardToPixel(double X, double Y, double& x, double& y) const {
    const double s = arcsecPerPixel / kArcsecPerRadian, c = std::cos(rotation_deg * kDegToRad),
                 n = std::sin(rotation_deg * kDegToRad);
    const double u = (c * X + n * Y) / s, v = (-n * X + c * Y) / s;
    x = xCentre() + (mirrored ? -1 : 1) * u;
    y = yCentre() - v;
  }
  void PixelToSky(double x, double y, double& raOut, double& deOut) const {
    double X = 0, Y = 0;
    PixelToStandard(x, y, X, Y);
    RaDecl(ra, de, X, Y, raOut, deOut);
  }
  // False for a place 80 degrees or more from the centre.
  bool SkyToPixel(double raIn, double deIn, double& x, double& y) const {
    const double cosDistance = std::sin(de * kDegToRad) * std::sin(deIn * kDegToRad) +
                               std::cos(de * kDegToRad) * std::cos(deIn * kDegToRad) * std::cos((raIn - ra) * 15 * kDegToRad);
    if (cosDistance < std::cos(80 * kDegToRad)) return false;
    double X = 0, Y = 0;
    StdCoordin(ra, de, raIn, deIn, X, Y);
    StandardToPixel(X, Y, x, y);
    return true;
  }
};

struct GeneratedSkyFrame {
  SkyFrameTruth truth;
  SyntheticFrameRecipe recipe;
  std::vector<CatalogueStar> catalogue;  // the region CatalogueRegionFor gives for the hint
  SolveHint hint;
  int catalogueStarsOnFrame = 0;         // rendered catalogue stars
};

struct SkyFrameLimits {
  std::vector<std::pair<int, int>> sizes = {{512, 512},   {1024, 768},  {1536, 1024},
                                            {2048, 2048}, {3072, 2048}, {4096, 3072}};
  double smallestScale = 0.4, largestScale = 4.0;  // arcseconds per pixel
  int fewestStars = 60, mostStars = 400;           // catalogue stars a frame holds
  double missingShare = 0.3;                       // of them not on the frame
  double extraShare = 0.2;                         // stars on the frame but not catalogued
  double hintOffWidths = 1.0;                      // largest hint error (field widths)
  double scaleError = 0.15;                        // largest relative error of the hint's scale
  bool noise = true;
};

// Random point at angular distance `distance_deg` from (ra, de) in direction `angle`.
inline void OffsetOnSky(double ra, double de, double distance_deg, double angle, double& raOut, double& deOut) {
  const double d = distance_deg * kDegToRad;
  RaDecl(ra, de, std::tan(d) * std::sin(angle), std::tan(d) * std::cos(angle), raOut, deOut);
}

inline GeneratedSkyFrame GenerateSkyFrame(unsigned seed, const SkyFrameLimits& limits = {}) {
  std::mt19937 random(seed);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  GeneratedSkyFrame frame;
  SkyFrameTruth& truth = frame.truth;
  const auto& size = limits.sizes[random() % limits.sizes.size()];
  truth.cols = size.first;
  truth.rows = size.second;
  truth.arcsecPerPixel = std::exp(uniform(std::log(limits.smallestScale), std::log(limits.largestScale)));
  truth.rotation_deg = uniform(0, 360);
  truth.mirrored = random() % 2 == 1;
  switch (seed % 10) {
    case 0:  // near a pole
      truth.ra = uniform(0, 24);
      truth.de = (random() % 2 ? 1 : -1) * uniform(85, 89.99);
      break;
    case 1:  // across 0 h
      truth.ra = std::fmod(24 + uniform(-0.2, 0.2), 24.0);
      truth.de = uniform(-60, 60);
      break;
    default:
      truth.ra = uniform(0, 24);
      truth.de = std::asin(uniform(-1, 1)) / kDegToRad;
  }

  // The hint: off by up to a field width in any direction, its scale off by up to the error.
  const double width_deg = std::max(truth.cols, truth.rows) * truth.arcsecPerPixel / 3600.0;
  OffsetOnSky(truth.ra, truth.de, uniform(0, limits.hintOffWidths) * width_deg, uniform(0, 2 * M_PI), frame.hint.ra,
              frame.hint.de);
  frame.hint.arcsecPerPixel = truth.arcsecPerPixel * (1 + uniform(-limits.scaleError, limits.scaleError));
  frame.hint.scaleTolerance = limits.scaleError;

  // The camera: sky, noise and seeing.
  SyntheticFrameRecipe& recipe = frame.recipe;
  recipe.cols = truth.cols;
  recipe.rows = truth.rows;
  recipe.seed = seed;
  recipe.skyLevel = uniform(300, 3000);
  recipe.gradientX = uniform(-0.2, 0.2) * recipe.skyLevel / truth.cols;
  recipe.gradientY = uniform(-0.2, 0.2) * recipe.skyLevel / truth.rows;
  recipe.readNoise = limits.noise ? uniform(5, 15) : 0;
  recipe.gain = limits.noise ? uniform(0.5, 2) : 0;
  recipe.fwhm = std::clamp(uniform(2.0, 3.5) / truth.arcsecPerPixel, 1.8, 6.0);
  recipe.profile = random() % 2 ? StarProfile::kGaussian : StarProfile::kMoffat;
  const double noise = limits.noise ? SkyPixelNoise(recipe) : 10.0;
  // The faintest catalogue stars at S/N 5, the brightest well beyond saturation.
  const double faintestFlux = FluxForSnr(5, recipe.fwhm, noise);
  constexpr double kFaintestMag = 18, kMagRange = 8, kStarCountSlope = 0.35;
  const auto magnitude = [&] {
    return std::max(kFaintestMag - kMagRange, kFaintestMag + std::log10(uniform(1e-12, 1)) / kStarCountSlope);
  };
  const auto flux = [&](double mag) { return faintestFlux * std::pow(10.0, -0.4 * (mag - kFaintestMag)); };

  // The catalogue of the region around the hint, at the density the frame's star count asks.
  const SkyRegion region = CatalogueRegionFor(frame.hint, truth.cols, truth.rows);
  const double frameArea = truth.cols * truth.rows * std::pow(truth.arcsecPerPixel / 3600.0, 2);
  const double density = uniform(limits.fewestStars, limits.mostStars) / frameArea;  // per square degree
  const double capArea = 2 * M_PI * (1 - std::cos(region.radius_deg * kDegToRad)) / std::pow(kDegToRad, 2);
  const int count = static_cast<int>(density * capArea);
  for (int i = 0; i < count; ++i) {
    // Uniform over the cap.
    const double distance = std::acos(1 - uniform(0, 1) * (1 - std::cos(region.radius_deg * kDegToRad))) / kDegToRad;
    CatalogueStar star;
    OffsetOnSky(region.ra, region.de, distance, uniform(0, 2 * M_PI), star.ra, star.de);
    star.mag = magnitude();
    frame.catalogue.push_back(star);
    double x = 0, y = 0;
    if (!truth.SkyToPixel(star.ra, star.de, x, y)) continue;
    if (x < -10 || y < -10 || x > truth.cols + 10 || y > truth.rows + 10) continue;
    if (uniform(0, 1) < limits.missingShare) continue;
    recipe.stars.push_back({x, y, flux(star.mag)});
    ++frame.catalogueStarsOnFrame;
  }
  const int extras = static_cast<int>(limits.extraShare * frame.catalogueStarsOnFrame);
  for (int i = 0; i < extras; ++i) {
    recipe.stars.push_back({uniform(1, truth.cols), uniform(1, truth.rows), flux(magnitude())});
  }
  if (limits.noise) {
    for (int i = 0, n = 20 + static_cast<int>(random() % 30); i < n; ++i) {
      recipe.hotPixels.push_back({1 + static_cast<int>(random() % truth.cols), 1 + static_cast<int>(random() % truth.rows),
                                  uniform(500, 30000)});
    }
    for (int i = 0, n = 5 + static_cast<int>(random() % 10); i < n; ++i) {
      const double x = uniform(1, truth.cols), y = uniform(1, truth.rows), a = uniform(0, 2 * M_PI), l = uniform(0, 6);
      recipe.cosmicRays.push_back({x, y, x + l * std::cos(a), y + l * std::sin(a), uniform(1000, 20000)});
    }
  }
  return frame;
}

}  // namespace qv::test
