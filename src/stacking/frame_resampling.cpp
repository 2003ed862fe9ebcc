#include "stacking/frame_resampling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace qv {

void CubicWeights(double t, double weights[4]) {
  // Keys' cubic convolution with a = -1/2, at distances 1 + t, t, 1 - t and 2 - t.
  const double t2 = t * t, t3 = t2 * t;
  weights[0] = -0.5 * t3 + t2 - 0.5 * t;
  weights[1] = 1.5 * t3 - 2.5 * t2 + 1.0;
  weights[2] = -1.5 * t3 + 2.0 * t2 + 0.5 * t;
  weights[3] = 0.5 * t3 - 0.5 * t2;
}

void ResampleRows(const FrameView& frame, const PixelMap& map, const LevelScale& level, int y0, int y1, float* out) {
  constexpr float kNoData = std::numeric_limits<float>::quiet_NaN();
  const int cols = map.cols();
  for (int y = y0; y <= y1; ++y) {
    float* row = out + static_cast<std::size_t>(y - y0) * cols;
    for (int x = 1; x <= cols; ++x) {
      double fx = 0, fy = 0, area = 1;
      // A place beyond the centres of the frame's outer pixels has no data: the kernel would
      // reach out of the frame.
      if (!map.At(x, y, fx, fy, area) || !(fx >= 1.0 && fy >= 1.0 && fx <= frame.cols && fy <= frame.rows)) {
        row[x - 1] = kNoData;
        continue;
      }
      const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
      double wx[4], wy[4];
      CubicWeights(fx - ix, wx);
      CubicWeights(fy - iy, wy);
      double sum = 0;
      for (int j = 0; j < 4; ++j) {
        // The edge pixel stands for the pixels beyond it.
        const std::uint16_t* source = frame.rowData[std::clamp(iy - 1 + j, 1, frame.rows) - 1];
        double line = 0;
        if (ix >= 2 && ix + 2 <= frame.cols) {
          const std::uint16_t* p = source + (ix - 2);
          line = wx[0] * p[0] + wx[1] * p[1] + wx[2] * p[2] + wx[3] * p[3];
        } else {
          for (int i = 0; i < 4; ++i) line += wx[i] * source[std::clamp(ix - 1 + i, 1, frame.cols) - 1];
        }
        sum += wy[j] * line;
      }
      row[x - 1] = static_cast<float>((sum - level.sky) * level.scale * area + level.level);
    }
  }
}

std::vector<float> ResampleFrame(const FrameView& frame, const PixelMap& map, const LevelScale& level, int threads) {
  std::vector<float> out(static_cast<std::size_t>(map.cols()) * map.rows());
  const int rows = map.rows();
  const int parts = std::clamp(threads, 1, std::max(1, rows));
  std::vector<std::thread> workers;
  for (int p = 1; p < parts; ++p) {
    const int y0 = 1 + rows * p / parts, y1 = rows * (p + 1) / parts;
    workers.emplace_back([&, y0, y1] {
      ResampleRows(frame, map, level, y0, y1, out.data() + static_cast<std::size_t>(y0 - 1) * map.cols());
    });
  }
  ResampleRows(frame, map, level, 1, rows / parts, out.data());
  for (std::thread& worker : workers) worker.join();
  return out;
}

}  // namespace qv
