/*
 * Fits the similarity that carries a frame group onto an index group and maps sky directions back
 * to pixels. QuadPointingOf projects the four stars onto a plane about their summed direction and
 * tries eight pairings, from both parities, each end order of the longest side and each order of
 * the other two points. It keeps the least-squares fit with the smallest residual, then fits the
 * turn again in the plane about the frame's centre. PixelOfDirection inverts that second fit.
 */
#include "blind/quad_match.h"

#include <cmath>
#include <complex>
#include <limits>

namespace qv {

namespace {

// The two groups must agree within this share of their diameter (root mean square).
constexpr double kLikenessShare = 0.02;

using Complex = std::complex<double>;

// The ends of the longest side first, then the two others.
std::array<int, 4> LongestSideFirst(const std::array<Complex, 4>& points) {
  // The comparison is strict, so when sides tie, the first pair found in (i, j) order stays
  // longest.
  std::array<int, 4> order{0, 1, 2, 3};
  double longest = -1.0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (const double d = std::abs(points[i] - points[j]); d > longest) {
        longest = d;
        int k = 0;
        order[k++] = i;
        order[k++] = j;
        for (int m = 0; m < 4; ++m)
          if (m != i && m != j) order[k++] = m;
      }
  return order;
}

Complex Mean(const std::array<Complex, 4>& points) {
  return 0.25 * (points[0] + points[1] + points[2] + points[3]);
}

}  // namespace

bool QuadPointingOf(const std::array<QuadPoint, 4>& pixels, const std::array<SkyVector, 4>& sky,
                    const QuadPoint& centre, QuadPointing& pointing) {
  SkyVector mean;
  for (const SkyVector& s : sky) mean = {mean.x + s.x, mean.y + s.y, mean.z + s.z};
  const TangentPlane plane(mean);
  std::array<Complex, 4> w;
  for (int i = 0; i < 4; ++i) {
    double X = 0.0, Y = 0.0;
    if (!plane.Project(sky[i], X, Y)) return false;
    w[i] = {X, Y};
  }
  const std::array<int, 4> skyOrder = LongestSideFirst(w);
  const Complex wMean = Mean(w);

  double best = std::numeric_limits<double>::infinity();
  Complex bestScale, bestZMean;
  bool bestMirrored = false;
  std::array<Complex, 4> bestZ;      // the frame's points as paired,
  std::array<int, 4> bestSky{};      // with these stars
  double diameter = 0.0;
  // The mirrored pass negates y, so that a fit of scale and rotation alone can match a
  // mirror-reversed frame.
  for (const bool mirrored : {false, true}) {
    std::array<Complex, 4> z;
    for (int i = 0; i < 4; ++i) z[i] = {pixels[i].x, mirrored ? -pixels[i].y : pixels[i].y};
    const std::array<int, 4> pixelOrder = LongestSideFirst(z);
    // Negating y keeps every distance, so both passes give the same diameter.
    diameter = std::abs(z[pixelOrder[0]] - z[pixelOrder[1]]);
    const Complex zMean = Mean(z);
    for (int swapEnds = 0; swapEnds < 2; ++swapEnds)
      for (int swapOthers = 0; swapOthers < 2; ++swapOthers) {
        std::array<int, 4> pairedWith = skyOrder;  // per position of pixelOrder
        if (swapEnds) std::swap(pairedWith[0], pairedWith[1]);
        if (swapOthers) std::swap(pairedWith[2], pairedWith[3]);
        // The least-squares similarity w - wMean = a (z - zMean).
        Complex numerator = 0.0;
        double denominator = 0.0;
        for (int k = 0; k < 4; ++k) {
          const Complex dz = z[pixelOrder[k]] - zMean, dw = w[pairedWith[k]] - wMean;
          numerator += dw * std::conj(dz);
          denominator += std::norm(dz);
        }
        if (!(denominator > 0.0)) return false;
        const Complex a = numerator / denominator;
        double residual = 0.0;
        for (int k = 0; k < 4; ++k)
          residual += std::norm(w[pairedWith[k]] - wMean - a * (z[pixelOrder[k]] - zMean));
        // In pixels, so that the groups are compared by their shapes alone.
        residual = std::sqrt(residual / 4.0) / std::abs(a);
        if (residual < best) {
          best = residual;
          bestScale = a;
          bestZMean = zMean;
          bestMirrored = mirrored;
          for (int k = 0; k < 4; ++k) bestZ[k] = z[pixelOrder[k]];
          bestSky = pairedWith;
        }
      }
  }
  // For example, a group 200 pixels across is taken only when its rms misfit is at most 4 pixels.
  if (!(best <= kLikenessShare * diameter) || !(std::abs(bestScale) > 0.0)) return false;
  const Complex zCentre{centre.x, bestMirrored ? -centre.y : centre.y};
  // The frame's centre pixel is carried through the best fit, in the same parity, to find its
  // standard coordinates in the group's plane.
  const Complex wCentre = wMean + bestScale * (zCentre - bestZMean);
  pointing.centre = plane.Direction(wCentre.real(), wCentre.imag());
  pointing.radPerPixel = std::abs(bestScale);
  pointing.mirrored = bestMirrored;
  // The turn again in the plane about the frame's centre, whose north may differ much from
  // the group's own near a pole.
  const TangentPlane centrePlane(pointing.centre);
  // Only the turn is fitted here: both offsets are measured from the fixed centre, so no mean term
  // is needed.
  Complex numerator = 0.0;
  double denominator = 0.0;
  for (int k = 0; k < 4; ++k) {
    double X = 0.0, Y = 0.0;
    if (!centrePlane.Project(sky[bestSky[k]], X, Y)) return false;
    const Complex dz = bestZ[k] - zCentre;
    numerator += Complex{X, Y} * std::conj(dz);
    denominator += std::norm(dz);
  }
  if (!(denominator > 0.0)) return false;
  pointing.turn = numerator / denominator;
  return true;
}

bool PixelOfDirection(const QuadPointing& pointing, const QuadPoint& centre, const SkyVector& direction,
                      QuadPoint& pixel) {
  double X = 0.0, Y = 0.0;
  if (!TangentPlane(pointing.centre).Project(direction, X, Y)) return false;
  // Dividing by the turn inverts X + iY = turn * offset, and the mirrored case negates y back to
  // the frame's own sign.
  const Complex offset = Complex{X, Y} / pointing.turn;
  pixel.x = centre.x + offset.real();
  pixel.y = centre.y + (pointing.mirrored ? -offset.imag() : offset.imag());
  return true;
}

}  // namespace qv
