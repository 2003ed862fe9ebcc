// A raw night rendered from its truth, for the calibration tests: a sky with stars seen
// through a flat field with vignetting, a dust shadow and a dead column, a bias with a column
// pattern, dark current that grows with the exposure and hot pixels; read and photon noise
// (one electron a count). Sets of bias, dark and flat frames (sky flats of different levels)
// and light frames are written as 16-bit FITS files with the keywords of today's capture
// programs; a variant carries a Bayer mosaic.
#pragma once

#include <fitsio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calibration/frame_facts.h"

namespace qv::test {

struct NightStar {
  double x = 0, y = 0, flux = 0;
};

struct NightHotPixel {
  int x = 0, y = 0;
  double rate = 0;  // counts per second
};

struct RawNight {
  int cols = 96, rows = 96;
  double readNoise = 6;         // counts
  double biasLevel = 1000;      // counts, before the column pattern
  double darkRate = 0.4;        // counts per second
  double temperature_c = -10;
  double skyLevel = 300;        // counts on the light frame before the flat
  double fwhm = 3;
  int deadColumn = 0;           // 0: none
  std::vector<NightStar> stars;
  std::vector<NightHotPixel> hotPixels;
  BayerPattern bayer = BayerPattern::kNone;
  double colourGain[3] = {1, 1, 1};  // response of the red, green and blue pixels

  // The bias of pixel (x, y): a level with a pattern of columns, as read-out amplifiers leave.
  double Bias(int x, int) const { return biasLevel + 8 * std::sin(0.7 * x) + ((x % 7) == 0 ? 12 : 0); }
  double DarkRate(int x, int y) const {
    for (const NightHotPixel& hot : hotPixels)
      if (hot.x == x && hot.y == y) return hot.rate;
    return darkRate;
  }
  // The flat: vignetting towards the corners, a dust shadow, a dead column, the colours' gains.
  double Flat(int x, int y) const {
    if (x == deadColumn) return 0.0;
    const double cx = (cols + 1) / 2.0, cy = (rows + 1) / 2.0;
    const double r2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (cx * cx + cy * cy);
    double flat = 1.0 - 0.3 * r2;
    const double dust = std::hypot(x - 0.3 * cols, y - 0.7 * rows);
    if (dust > 4 && dust < 9) flat *= 0.85;
    if (bayer != BayerPattern::kNone) flat *= colourGain[BayerColourAt(bayer, 0, 0, x, y)];
    return flat;
  }
  // The sky and stars of a light frame (counts before the flat, per `scale` of exposure).
  double Scene(int x, int y) const {
    double value = skyLevel;
    const double sigma = fwhm / 2.3548200450309493;
    for (const NightStar& star : stars) {
      const double dx = x - star.x, dy = y - star.y;
      if (std::fabs(dx) > 6 * sigma || std::fabs(dy) > 6 * sigma) continue;
      value += star.flux / (2 * M_PI * sigma * sigma) * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
    }
    return value;
  }
};

// The stars and defects of the tests' night: stars well apart and off the defects, hot
// pixels on the sky.
inline RawNight TestNight() {
  RawNight night;
  night.deadColumn = 61;
  night.stars = {{20.3, 22.6, 30000}, {47.8, 30.2, 12000}, {75.1, 18.4, 20000}, {30.6, 55.3, 8000},
                 {52.2, 74.7, 25000}, {80.4, 60.9, 15000}, {15.7, 82.2, 10000}, {70.5, 84.1, 6000}};
  night.hotPixels = {{10, 10, 60}, {40, 45, 25}, {66, 40, 120}, {85, 77, 40}, {25, 70, 300}};
  return night;
}

enum class NightFrame { kBias, kDark, kFlat, kLight };

// One raw frame: `level` is the flat's light (counts before the flat) or the light frame's
// exposure scale of the scene; values rounded to whole counts and kept in 0..65535.
inline std::vector<double> RenderRaw(const RawNight& night, NightFrame kind, double exposure_s, double level,
                                     std::mt19937& random) {
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> pixels(static_cast<std::size_t>(night.cols) * night.rows);
  for (int y = 1; y <= night.rows; ++y)
    for (int x = 1; x <= night.cols; ++x) {
      double signal = kind == NightFrame::kBias ? 0.0 : night.DarkRate(x, y) * exposure_s;
      if (kind == NightFrame::kFlat) signal += level * night.Flat(x, y);
      if (kind == NightFrame::kLight) signal += level * night.Scene(x, y) * night.Flat(x, y);
      const double noisy = signal + std::sqrt(signal) * normal(random) + night.readNoise * normal(random);
      const double value = std::round(night.Bias(x, y) + noisy);
      pixels[static_cast<std::size_t>(y - 1) * night.cols + (x - 1)] = std::clamp(value, 0.0, 65535.0);
    }
  return pixels;
}

// The same night's light frame without any defect: no bias, dark current, flat or hot pixel,
// only the scene with its photon and read noise.
inline std::vector<double> RenderClean(const RawNight& night, double level, std::mt19937& random) {
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> pixels(static_cast<std::size_t>(night.cols) * night.rows);
  for (int y = 1; y <= night.rows; ++y)
    for (int x = 1; x <= night.cols; ++x) {
      const double signal = level * night.Scene(x, y);
      pixels[static_cast<std::size_t>(y - 1) * night.cols + (x - 1)] =
          std::round(signal + std::sqrt(signal) * normal(random) + night.readNoise * normal(random));
    }
  return pixels;
}

// Writes `pixels` as a 16-bit FITS frame with the capture programs' keywords.
inline void WriteRawFits(const std::string& path, const RawNight& night, const std::vector<double>& pixels,
                         const char* imageType, double exposure_s, const std::string& filter = "") {
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {night.cols, night.rows};
  std::remove(path.c_str());
  fits_create_diskfile(&file, path.c_str(), &status);
  fits_create_img(file, USHORT_IMG, 2, axes, &status);
  fits_update_key(file, TSTRING, "IMAGETYP", const_cast<char*>(imageType), nullptr, &status);
  fits_update_key(file, TDOUBLE, "EXPTIME", &exposure_s, nullptr, &status);
  double temperature = night.temperature_c;
  fits_update_key(file, TDOUBLE, "CCD-TEMP", &temperature, nullptr, &status);
  int binning = 1;
  fits_update_key(file, TINT, "XBINNING", &binning, nullptr, &status);
  fits_update_key(file, TINT, "YBINNING", &binning, nullptr, &status);
  if (!filter.empty()) fits_update_key(file, TSTRING, "FILTER", const_cast<char*>(filter.c_str()), nullptr, &status);
  if (night.bayer != BayerPattern::kNone) {
    fits_update_key(file, TSTRING, "BAYERPAT", const_cast<char*>(BayerName(night.bayer)), nullptr, &status);
    int zero = 0;
    fits_update_key(file, TINT, "XBAYROFF", &zero, nullptr, &status);
    fits_update_key(file, TINT, "YBAYROFF", &zero, nullptr, &status);
  }
  std::vector<double> values = pixels;
  fits_write_img(file, TDOUBLE, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
  fits_close_file(file, &status);
}

}  // namespace qv::test
