#include "detection/frame_smoothing.h"

#include <algorithm>
#include <cmath>

#include "reduction/gaussian_width.h"

namespace qv {

namespace {

// The kernel reaches this many sigma; beyond it the weights no longer matter.
constexpr double kKernelReach = 2.5;
constexpr int kRowsPerReport = 64;

std::vector<float> GaussianKernel(double fwhm) {
  const double sigma = std::max(fwhm, 0.5) / kFwhmPerSigma;
  const int radius = std::max(1, static_cast<int>(std::ceil(kKernelReach * sigma)));
  std::vector<float> kernel(2 * radius + 1);
  for (int i = -radius; i <= radius; ++i) {
    kernel[i + radius] = static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma)));
  }
  return kernel;
}

// Per position along a line of `length`: the sum of the kernel weights that fall inside.
std::vector<float> WeightSums(const std::vector<float>& kernel, int length) {
  const int radius = static_cast<int>(kernel.size() / 2);
  std::vector<float> sums(length, 0.0F);
  for (int p = 0; p < length; ++p) {
    for (int k = -radius; k <= radius; ++k) {
      if (p + k >= 0 && p + k < length) sums[p] += kernel[k + radius];
    }
  }
  return sums;
}

std::vector<float> NoiseFactors(const std::vector<float>& kernel, int length) {
  const int radius = static_cast<int>(kernel.size() / 2);
  std::vector<float> factors(length);
  for (int p = 0; p < length; ++p) {
    double sum = 0.0;
    double squares = 0.0;
    for (int k = -radius; k <= radius; ++k) {
      if (p + k < 0 || p + k >= length) continue;
      sum += kernel[k + radius];
      squares += kernel[k + radius] * kernel[k + radius];
    }
    factors[p] = static_cast<float>(std::sqrt(squares) / sum);
  }
  return factors;
}

}  // namespace

SmoothedFrame SmoothFrame(const std::uint16_t* pixels, int cols, int rows, double fwhm,
                          const ProgressSpan& progress) {
  const std::vector<float> kernel = GaussianKernel(fwhm);
  const int radius = static_cast<int>(kernel.size() / 2);
  const std::vector<float> sumsX = WeightSums(kernel, cols);
  const std::vector<float> sumsY = WeightSums(kernel, rows);
  SmoothedFrame smoothed;
  smoothed.noiseFactorX = NoiseFactors(kernel, cols);
  smoothed.noiseFactorY = NoiseFactors(kernel, rows);
  smoothed.values.assign(static_cast<std::size_t>(cols) * rows, 0.0F);
  std::vector<float> column(static_cast<std::size_t>(cols) + 2 * radius, 0.0F);
  for (int y = 0; y < rows; ++y) {
    if (y % kRowsPerReport == 0 && !progress.Keep(static_cast<double>(y) / rows)) {
      smoothed.stopped = true;
      return smoothed;
    }
    // Down the columns first, straight from the frame, into a padded row ...
    float* padded = column.data() + radius;
    std::fill(padded, padded + cols, 0.0F);
    for (int k = std::max(-radius, -y); k <= radius && y + k < rows; ++k) {
      const float w = kernel[k + radius];
      const std::uint16_t* source = pixels + static_cast<std::size_t>(y + k) * cols;
      for (int x = 0; x < cols; ++x) padded[x] += w * source[x];
    }
    const float rowScale = 1.0F / sumsY[y];
    // ... then along the row; the padding is zero, so the cut-off kernel needs only its own sum.
    float* out = &smoothed.values[static_cast<std::size_t>(y) * cols];
    for (int x = 0; x < cols; ++x) {
      float sum = 0.0F;
      for (int k = -radius; k <= radius; ++k) sum += kernel[k + radius] * padded[x + k];
      out[x] = sum * rowScale / sumsX[x];
    }
  }
  return smoothed;
}

}  // namespace qv
