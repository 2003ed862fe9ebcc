// Resampling through a pixel map: a star keeps its flux and its width whatever the sub-pixel
// shift and rotation, the map's nodes stand in for the exact mapping, and no data is invented
// where the frame does not reach.
#include "stacking/frame_resampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

constexpr double kSky = 1000;

// A frame of 16-bit rows holding a Gaussian star over a flat sky, integrated over each pixel.
struct StarFrame {
  int cols, rows;
  std::vector<std::vector<std::uint16_t>> data;
  FrameView view;
  StarFrame(int c, int r, double cx, double cy, double sigma, double flux) : cols(c), rows(r), data(r) {
    const auto share = [&](double centre, int i) {
      const double s = 1.0 / (std::sqrt(2.0) * sigma);
      return 0.5 * (std::erf((i + 0.5 - centre) * s) - std::erf((i - 0.5 - centre) * s));
    };
    for (int y = 1; y <= rows; ++y) {
      data[y - 1].resize(cols);
      for (int x = 1; x <= cols; ++x)
        data[y - 1][x - 1] = static_cast<std::uint16_t>(std::lround(kSky + flux * share(cx, x) * share(cy, y)));
    }
    view.cols = cols;
    view.rows = rows;
    for (auto& row : data) view.rowData.push_back(row.data());
  }
};

struct Moments {
  double flux = 0, x = 0, y = 0, sigma = 0;
};

// The flux, centre and mean width of the light above the sky in a window about (cx, cy).
Moments MomentsOf(const std::vector<float>& pixels, int cols, double cx, double cy, int half) {
  Moments m;
  double sxx = 0, syy = 0;
  for (int y = static_cast<int>(cy) - half; y <= static_cast<int>(cy) + half; ++y)
    for (int x = static_cast<int>(cx) - half; x <= static_cast<int>(cx) + half; ++x) {
      const double v = pixels[static_cast<std::size_t>(y - 1) * cols + x - 1] - kSky;
      m.flux += v;
      m.x += v * x;
      m.y += v * y;
      sxx += v * x * x;
      syy += v * y * y;
    }
  m.x /= m.flux;
  m.y /= m.flux;
  m.sigma = std::sqrt(0.5 * (sxx / m.flux - m.x * m.x + syy / m.flux - m.y * m.y));
  return m;
}

TEST(FrameResampling, KeepsAStarsFluxAndWidthUnderShiftAndRotation) {
  const double sigma = 1.3, flux = 200000;  // a star of 3 pixels' FWHM
  const StarFrame frame(64, 64, 32.3, 31.6, sigma, flux);
  struct Case {
    const char* name;
    double angle_deg, dx, dy;
  } cases[] = {{"none", 0, 0, 0},        {"half pixel", 0, 0.5, 0.5}, {"quarter pixel", 0, 0.25, -0.75},
               {"one degree", 1, 0.37, 0.12}, {"thirty degrees", 30, -0.4, 0.3}};
  for (const Case& c : cases) {
    const double a = c.angle_deg * M_PI / 180, ca = std::cos(a), sa = std::sin(a);
    // Stack pixel (x, y) is the frame's place rotated about (32, 32) and shifted.
    const PixelMap map(64, 64, [&](double x, double y, double& fx, double& fy) {
      fx = 32 + ca * (x - 32) - sa * (y - 32) + c.dx;
      fy = 32 + sa * (x - 32) + ca * (y - 32) + c.dy;
      return true;
    });
    const std::vector<float> out = ResampleFrame(frame.view, map, {kSky, 1, kSky}, 2);
    // Where the star lands on the stack: the inverse of the map at the star's place.
    const double u = 32.3 - c.dx - 32, v = 31.6 - c.dy - 32;
    const double sx = 32 + ca * u + sa * v, sy = 32 - sa * u + ca * v;
    const Moments m = MomentsOf(out, 64, sx, sy, 10);
    EXPECT_NEAR(m.flux / flux, 1.0, 0.003) << c.name;
    EXPECT_NEAR(m.x, sx, 0.01) << c.name;
    EXPECT_NEAR(m.y, sy, 0.01) << c.name;
    // The pixelised star is a little wider than sigma; the resampling widens it by hardly any.
    EXPECT_NEAR(m.sigma, std::sqrt(sigma * sigma + 1.0 / 12), 0.03) << c.name;
  }
}

TEST(FrameResampling, TheKernelKeepsTheLightsPlaceAndAddsNoWidth) {
  // The reason for the kernel: bilinear weights spread a star by t (1 - t) pixels squared in
  // each axis (a quarter at a half-pixel shift); the cubic weights put their light at t with
  // next to no spread of their own.
  for (double t : {0.0, 0.1, 0.3, 0.5, 0.77, 0.99}) {
    double w[4];
    CubicWeights(t, w);
    const double distance[4] = {-1 - t, -t, 1 - t, 2 - t};
    double sum = 0, first = 0, second = 0;
    for (int i = 0; i < 4; ++i) {
      sum += w[i];
      first += w[i] * distance[i];
      second += w[i] * distance[i] * distance[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << t;
    EXPECT_NEAR(first, 0.0, 1e-12) << t;
    EXPECT_LT(std::fabs(second), 0.01 + 0.1 * t * (1 - t)) << t;
  }
}

TEST(FrameResampling, TheNodesOfTheMapFollowABentMapping) {
  // A plate's mapping bends gently over the frame; between nodes the place stays exact.
  const auto exact = [](double x, double y, double& fx, double& fy) {
    fx = 3.2 + x * 1.0004 + 2e-6 * x * x - 3e-6 * x * y;
    fy = -5.1 + y * 0.9995 + 1.5e-6 * y * y + 2e-6 * x * x;
    return true;
  };
  const PixelMap map(700, 500, exact);
  for (double x : {1.0, 17.5, 333.3, 700.0})
    for (double y : {1.0, 250.25, 499.0, 500.0}) {
      double fx = 0, fy = 0, ex = 0, ey = 0, area = 0;
      ASSERT_TRUE(map.At(x, y, fx, fy, area));
      exact(x, y, ex, ey);
      EXPECT_NEAR(fx, ex, 1e-3) << x << "," << y;
      EXPECT_NEAR(fy, ey, 1e-3) << x << "," << y;
      EXPECT_NEAR(area, 1.0, 0.005);
    }
  // Where the mapping has no place, the map has none either.
  const PixelMap half(100, 100, [](double x, double y, double& fx, double& fy) {
    fx = x;
    fy = y;
    return x < 50;
  });
  double fx = 0, fy = 0, area = 0;
  EXPECT_TRUE(half.At(10, 10, fx, fy, area));
  EXPECT_FALSE(half.At(90, 10, fx, fy, area));
}

TEST(FrameResampling, GivesNoDataWhereTheFrameDoesNotReachAndScalesTheCounts) {
  const StarFrame frame(40, 30, 20, 15, 1.3, 50000);
  // The frame moved 10.5 pixels to the left of the stack's grid.
  const std::vector<float> out = ResampleFrame(frame.view, PixelMap::Shift(40, 30, 10.5, 0), {kSky, 2.0, 500});
  for (int x = 1; x <= 40; ++x) {
    const float v = out[static_cast<std::size_t>(4) * 40 + x - 1];
    if (x + 10.5 > 40) {
      EXPECT_TRUE(std::isnan(v)) << x;
    } else {
      EXPECT_FALSE(std::isnan(v)) << x;
    }
  }
  // Far from the star the sky is the reference's level; the star's light is doubled.
  EXPECT_NEAR(out[5 * 40 + 2], 500, 1.5);
  const Moments m = MomentsOf(out, 40, 9.5, 15, 8);
  EXPECT_NEAR(m.flux - 17 * 17 * (500 - kSky), 2 * 50000, 2 * 50000 * 0.005);
}

}  // namespace
}  // namespace qv
