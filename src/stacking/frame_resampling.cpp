#include "stacking/frame_resampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/index_worker.h"

namespace qv {

void CubicWeights(double t, double weights[4]) {
  // Keys' cubic convolution with a = -1/2, at distances 1 + t, t, 1 - t and 2 - t.
  const double t2 = t * t, t3 = t2 * t;
  weights[0] = -0.5 * t3 + t2 - 0.5 * t;
  weights[1] = 1.5 * t3 - 2.5 * t2 + 1.0;
  weights[2] = -1.5 * t3 + 2.0 * t2 + 0.5 * t;
  weights[3] = 0.5 * t3 - 0.5 * t2;
}

namespace {

// The kernel's weights tabled at this many sub-pixel places (a place is rounded by at most
// 1/2048 pixel, far below any centroid's error; the weights still add up to one).
constexpr int kWeightSteps = 1024;

struct WeightTable {
  float w[kWeightSteps + 1][4];
  WeightTable() {
    for (int i = 0; i <= kWeightSteps; ++i) {
      double weights[4];
      CubicWeights(static_cast<double>(i) / kWeightSteps, weights);
      for (int k = 0; k < 4; ++k) w[i][k] = static_cast<float>(weights[k]);
    }
  }
};

const WeightTable& Weights() {
  static const WeightTable table;
  return table;
}

// Whether the kernel's 4 x 4 pixels around (ix + 1/2, iy + 1/2) hold one without a
// measurement: left out of the stack rather than interpolated over.
bool ReachesUnusable(const FrameView& frame, int ix, int iy) {
  for (int j = std::max(1, iy - 1); j <= std::min(frame.rows, iy + 2); ++j) {
    const std::uint8_t* row = frame.unusable + static_cast<std::size_t>(j - 1) * frame.cols;
    for (int i = std::max(1, ix - 1); i <= std::min(frame.cols, ix + 2); ++i)
      if (row[i - 1] != 0) return true;
  }
  return false;
}

}  // namespace

void ResampleRows(const FrameView& frame, const PixelMap& map, const LevelScale& level, int y0, int y1, float* out) {
  constexpr float kNoData = std::numeric_limits<float>::quiet_NaN();
  const int cols = map.cols();
  const WeightTable& table = Weights();
  for (int y = y0; y <= y1; ++y) {
    float* row = out + static_cast<std::size_t>(y - y0) * cols;
    std::fill(row, row + cols, kNoData);
    // Cell by cell: within one the frame's place steps evenly along the row.
    for (int cell = 0; cell < map.cells(); ++cell) {
      PixelMap::Stretch stretch;
      if (!map.RowStretch(y, cell, stretch)) continue;
      const double factor = level.scale * stretch.area, offset = level.level - level.sky * factor;
      for (int x = stretch.x0; x <= stretch.x1; ++x) {
        const double fx = stretch.fx + (x - stretch.x0) * stretch.dfx, fy = stretch.fy + (x - stretch.x0) * stretch.dfy;
        // A place beyond the centres of the frame's outer pixels has no data: the kernel
        // would reach out of the frame.
        if (!(fx >= 1.0 && fy >= 1.0 && fx <= frame.cols && fy <= frame.rows)) continue;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        if (frame.unusable != nullptr && ReachesUnusable(frame, ix, iy)) continue;
        const float* wx = table.w[static_cast<int>((fx - ix) * kWeightSteps + 0.5)];
        const float* wy = table.w[static_cast<int>((fy - iy) * kWeightSteps + 0.5)];
        float sum = 0;
        if (ix >= 2 && ix + 2 <= frame.cols && iy >= 2 && iy + 2 <= frame.rows) {
          for (int j = 0; j < 4; ++j) {
            const std::uint16_t* p = frame.rowData[iy - 2 + j] + (ix - 2);
            sum += wy[j] * (wx[0] * p[0] + wx[1] * p[1] + wx[2] * p[2] + wx[3] * p[3]);
          }
        } else {
          // At the edge, the edge pixel stands for the pixels beyond it.
          for (int j = 0; j < 4; ++j) {
            const std::uint16_t* source = frame.rowData[std::clamp(iy - 1 + j, 1, frame.rows) - 1];
            float line = 0;
            for (int i = 0; i < 4; ++i) line += wx[i] * source[std::clamp(ix - 1 + i, 1, frame.cols) - 1];
            sum += wy[j] * line;
          }
        }
        row[x - 1] = static_cast<float>(sum * factor + offset);
      }
    }
  }
}

std::vector<float> ResampleFrame(const FrameView& frame, const PixelMap& map, const LevelScale& level, int threads) {
  std::vector<float> out(static_cast<std::size_t>(map.cols()) * map.rows());
  const int rows = map.rows();
  const int parts = std::clamp(threads, 1, std::max(1, rows));
  ForEachIndex(parts, parts, [&](std::size_t part) {
    const int p = static_cast<int>(part);
    const int y0 = 1 + rows * p / parts, y1 = rows * (p + 1) / parts;
    ResampleRows(frame, map, level, y0, y1, out.data() + static_cast<std::size_t>(y0 - 1) * map.cols());
  });
  return out;
}

}  // namespace qv
