#include "reduction/centroid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Visited flags over the box plus a one-pixel border; the border starts out visited, which
// stops the region growing at the box edge without further tests.
class VisitedFlags {
 public:
  VisitedFlags(int dX, int dY)
      : dX_(dX),
        dY_(dY),
        width_(2 * dX + 3),
        flags_(static_cast<std::size_t>(width_) * (2 * dY + 3), false) {
    for (int i = -dX - 1; i <= dX + 1; ++i) {
      Set(i, -dY - 1);
      Set(i, dY + 1);
    }
    for (int j = -dY - 1; j <= dY + 1; ++j) {
      Set(-dX - 1, j);
      Set(dX + 1, j);
    }
  }

  bool Get(int i, int j) const { return flags_[Index(i, j)]; }
  void Set(int i, int j) { flags_[Index(i, j)] = true; }

 private:
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(j + dY_ + 1) * width_ + (i + dX_ + 1);
  }

  int dX_;
  int dY_;
  int width_;
  std::vector<bool> flags_;
};

double BoxMean(const PixelSource& image, int X, int Y, int dX, int dY) {
  double sum = 0.0;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) sum += image.GetPixel(X + i, Y + j);
  }
  return sum / ((2 * dX + 1) * (2 * dY + 1));
}

}  // namespace

void Centeroid(const PixelSource& image, int X, int Y, int dX, int dY, float Bk,
               std::uint16_t displayBackground, double& xc, double& yc, double& S, int& N) {
  dX = std::max(dX, 0);
  dY = std::max(dY, 0);

  if (Bk < 0.0F) {
    Bk = static_cast<float>(BoxMean(image, X, Y, dX, dY));
  } else if (Bk > 0.0F && displayBackground > Bk) {
    Bk = displayBackground;
  }

  // Seed: the first pixel with the strictly largest value, columns outer, rows inner.
  int seedI = -dX;
  int seedJ = -dY;
  int brightest = -1;
  for (int i = -dX; i <= dX; ++i) {
    for (int j = -dY; j <= dY; ++j) {
      const int value = image.GetPixel(X + i, Y + j);
      if (value > brightest) {
        brightest = value;
        seedI = i;
        seedJ = j;
      }
    }
  }

  // Grow the area from the seed with an explicit stack (a 51 x 51 box would nest 2601
  // calls deep with recursion). A pixel is looked at once: above the threshold it joins the
  // area and its neighbours are looked at, otherwise it ends the growth on that side.
  VisitedFlags visited(dX, dY);
  std::vector<std::pair<int, int>> pending{{seedI, seedJ}};
  visited.Set(seedI, seedJ);
  double sum = 0.0;
  double sumX = 0.0;
  double sumY = 0.0;
  int count = 0;
  while (!pending.empty()) {
    const auto [i, j] = pending.back();
    pending.pop_back();
    const double v = static_cast<double>(image.GetPixel(X + i, Y + j)) - Bk;
    sum += v;
    sumX += i * v;
    sumY += j * v;
    ++count;
    const std::pair<int, int> neighbours[] = {{i, j + 1}, {i, j - 1}, {i + 1, j}, {i - 1, j}};
    for (const auto& [ni, nj] : neighbours) {
      if (visited.Get(ni, nj)) continue;
      visited.Set(ni, nj);
      if (image.GetPixel(X + ni, Y + nj) > Bk) pending.emplace_back(ni, nj);
    }
  }

  N = count;
  S = sum;
  if (sum > 0.0) {
    xc = X + sumX / sum;
    yc = Y + sumY / sum;
  } else {
    xc = X;
    yc = Y;
  }
}

}  // namespace qv
