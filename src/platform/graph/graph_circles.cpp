// Circles and pie slices, with the vertical radius scaled by the aspect ratio.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace qv::graph {

using internal::CurrentTarget;
using internal::Target;
using internal::TheState;

namespace {

using Points = std::vector<std::pair<int, int>>;

// The outline points of the quarter x >= 0, y >= 0 of a circle of radius r (the midpoint
// algorithm: each step keeps the pixel nearest to the true circle).
Points QuarterCircle(int r) {
  Points points;
  int x = 0;
  int y = r;
  int d = 1 - r;
  while (x <= y) {
    points.emplace_back(x, y);
    points.emplace_back(y, x);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  return points;
}

// The same for an ellipse with radii rx, ry (the midpoint ellipse algorithm, in two regions:
// steps along x while the slope is below 1, then along y).
Points QuarterEllipse(int rx, int ry) {
  Points points;
  const std::int64_t a2 = static_cast<std::int64_t>(rx) * rx;
  const std::int64_t b2 = static_cast<std::int64_t>(ry) * ry;
  std::int64_t x = 0;
  std::int64_t y = ry;
  // Decision values scaled by 4 to stay in integers.
  std::int64_t d1 = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * 2 * x < a2 * 2 * y) {
    points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    if (d1 < 0) {
      d1 += 4 * b2 * (2 * x + 3);
    } else {
      d1 += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  std::int64_t d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    if (d2 > 0) {
      d2 += 4 * a2 * (-2 * y + 3);
    } else {
      d2 += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
  return points;
}

int VerticalRadius(int radius) {
  const internal::State& s = TheState();
  return static_cast<int>(std::lround(static_cast<double>(radius) * s.xAspect / s.yAspect));
}

// The whole outline about (0, 0), each point once.
Points Outline(int rx, int ry) {
  const Points quarter = rx == ry ? QuarterCircle(rx) : QuarterEllipse(rx, ry);
  Points all;
  for (auto [x, y] : quarter) {
    all.emplace_back(x, y);
    all.emplace_back(-x, y);
    all.emplace_back(x, -y);
    all.emplace_back(-x, -y);
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

double AngleDegrees(int dx, int dy, int rx, int ry) {
  // The angle of the point as seen on a round circle (y up), 0..360.
  const double a = std::atan2(-static_cast<double>(dy) * rx / std::max(ry, 1), dx) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360.0 : a;
}

bool InSector(double angle, int start, int end) {
  if (end - start >= 360) return true;
  double s = std::fmod(start, 360.0);
  if (s < 0) s += 360.0;
  double e = s + (end - start);
  if (angle < s) angle += 360.0;
  return angle <= e;
}

}  // namespace

void Circle(int x, int y, int radius) {
  const Target t = CurrentTarget();
  const int colour = TheState().colour;
  if (radius <= 0) {
    t.Put(x, y, colour);
    return;
  }
  for (auto [dx, dy] : Outline(radius, VerticalRadius(radius))) t.Put(x + dx, y + dy, colour);
}

void PieSlice(int x, int y, int startDegrees, int endDegrees, int radius) {
  const Target t = CurrentTarget();
  const int colour = TheState().colour;
  const int fill = internal::FillColourInUse();
  const int rx = std::max(radius, 0);
  const int ry = VerticalRadius(rx);
  if (endDegrees < startDegrees) endDegrees += 360;
  const bool full = endDegrees - startDegrees >= 360;
  const Points outline = Outline(rx, ry);

  // Fill strictly inside the outline, row by row.
  std::map<int, std::pair<int, int>> rows;
  for (auto [dx, dy] : outline) {
    auto [it, inserted] = rows.try_emplace(dy, dx, dx);
    if (!inserted) {
      it->second.first = std::min(it->second.first, dx);
      it->second.second = std::max(it->second.second, dx);
    }
  }
  for (auto [dy, span] : rows) {
    if (full) {
      if (span.second - span.first > 1) t.Span(x + span.first + 1, x + span.second - 1, y + dy, fill);
      continue;
    }
    for (int dx = span.first + 1; dx < span.second; ++dx) {
      if ((dx == 0 && dy == 0) || InSector(AngleDegrees(dx, dy, rx, ry), startDegrees, endDegrees)) {
        t.Put(x + dx, y + dy, fill);
      }
    }
  }
  // The arc and, for a part of the ellipse, both radii.
  for (auto [dx, dy] : outline) {
    if (full || InSector(AngleDegrees(dx, dy, rx, ry), startDegrees, endDegrees)) t.Put(x + dx, y + dy, colour);
  }
  if (!full) {
    const WriteMode saved = TheState().writeMode;
    TheState().writeMode = WriteMode::kCopy;
    for (int angle : {startDegrees, endDegrees}) {
      const double a = angle * std::numbers::pi / 180.0;
      Line(x, y, x + static_cast<int>(std::lround(rx * std::cos(a))), y - static_cast<int>(std::lround(ry * std::sin(a))));
    }
    TheState().writeMode = saved;
  }
}

}  // namespace qv::graph
