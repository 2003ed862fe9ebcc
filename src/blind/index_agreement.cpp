/*
 * Scores a pointing by putting the index stars near its centre onto the frame and counting mutual
 * nearest pairs with the frame's bright stars. It compares that count with what pairing scattered
 * points by chance would give.
 */
#include "blind/index_agreement.h"

#include <cmath>

#include "astrometry/poisson_tail.h"
#include "core/angle_units.h"

namespace qv {

namespace {

// The four stars of the group agree whatever the pointing.
constexpr int kGroupStars = 4;

// Room beyond the frame's half diagonal for the stars near its corners.
constexpr double kReachMargin = 1.05;

}  // namespace

IndexAgreement AgreementOf(const BlindIndex& index, const QuadPointing& pointing, int cols, int rows,
                           const PointGrid& bright, double radius) {
  const QuadPoint centre{0.5 * (cols + 1), 0.5 * (rows + 1)};
  // This is the sky radius to search: half the frame's diagonal in pixels, turned into radians by
  // the scale and widened by 5%.
  const double reach = kReachMargin * 0.5 * std::hypot(cols, rows) * pointing.radPerPixel;
  std::vector<PixelPoint> predicted;
  index.StarsNear(pointing.centre, reach, [&](const IndexStar& star) {
    QuadPoint pixel;
    if (!PixelOfDirection(pointing, centre, {star.x, star.y, star.z}, pixel)) return;
    // Only stars that land inside the frame's pixel area, 0.5 to cols + 0.5, are counted.
    if (pixel.x < 0.5 || pixel.y < 0.5 || pixel.x > cols + 0.5 || pixel.y > rows + 0.5) return;
    predicted.push_back({pixel.x, pixel.y});
  });
  IndexAgreement agreement;
  agreement.matches = static_cast<int>(PairMutualNearest(predicted, bright, radius).size());
  // For example, 100 predicted and 50 bright stars with a radius of 2 on a 1000 x 1000 frame give
  // 100 * 50 * 12.57 / 1e6, about 0.063 chance pairs.
  agreement.lambda = static_cast<double>(predicted.size()) * bright.points().size() * kPi * radius * radius /
                     (static_cast<double>(cols) * rows);
  agreement.logChance = LogPoissonTail(agreement.matches - kGroupStars, agreement.lambda);
  return agreement;
}

}  // namespace qv
