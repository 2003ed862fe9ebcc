#include "astrometry/reference_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace qv {

namespace {

// A neighbour within this distance (pixels) brighter than kCrowdingShare of the star's flux
// falls into its measuring box and pulls its centroid.
constexpr double kCrowdingRadius_px = 12.0;
constexpr double kCrowdingShare = 0.05;

// Stars this close to the frame's edge (pixels) lose part of the measuring box.
constexpr double kEdgeMargin_px = 10.0;

// Whether another image star disturbs star `index`; `byX` lists all stars by x.
bool Crowded(const std::vector<ImageStar>& stars, const std::vector<int>& byX, int index) {
  const ImageStar& star = stars[index];
  auto first = std::lower_bound(byX.begin(), byX.end(), star.x - kCrowdingRadius_px,
                                [&](int i, double x) { return stars[i].x < x; });
  for (auto it = first; it != byX.end() && stars[*it].x <= star.x + kCrowdingRadius_px; ++it) {
    if (*it == index) continue;
    const ImageStar& other = stars[*it];
    if (std::hypot(other.x - star.x, other.y - star.y) <= kCrowdingRadius_px &&
        other.flux > kCrowdingShare * star.flux)
      return true;
  }
  return false;
}

}  // namespace

std::vector<int> ChooseReferenceStars(const PlateSolution& solution,
                                      const std::vector<ImageStar>& imageStars, int count) {
  if (!solution.solved() || count <= 0) return {};
  std::vector<int> byX(imageStars.size());
  std::iota(byX.begin(), byX.end(), 0);
  std::sort(byX.begin(), byX.end(),
            [&](int l, int r) { return imageStars[l].x < imageStars[r].x; });

  // The matches fit to measure.
  std::vector<int> eligible;
  for (int m = 0; m < static_cast<int>(solution.matches.size()); ++m) {
    const StarMatch& match = solution.matches[m];
    const ImageStar& star = imageStars[match.imageIndex];
    if (!match.used || star.saturated) continue;
    if (star.x < kEdgeMargin_px || star.y < kEdgeMargin_px ||
        star.x > solution.cols + 1 - kEdgeMargin_px || star.y > solution.rows + 1 - kEdgeMargin_px)
      continue;
    if (Crowded(imageStars, byX, match.imageIndex)) continue;
    eligible.push_back(m);
  }
  // The fainter half goes when the brighter half still fills the table.
  std::sort(eligible.begin(), eligible.end(), [&](int l, int r) {
    return imageStars[solution.matches[l].imageIndex].flux >
           imageStars[solution.matches[r].imageIndex].flux;
  });
  if (static_cast<int>(eligible.size()) / 2 >= count) eligible.resize((eligible.size() + 1) / 2);

  // Farthest-point choice, starting from the frame centre: the first star is the one
  // farthest out, each next one the farthest from all chosen so far.
  const double xc = 0.5 * (solution.cols + 1);
  const double yc = 0.5 * (solution.rows + 1);
  std::vector<double> gap(eligible.size());
  for (std::size_t k = 0; k < eligible.size(); ++k) {
    const ImageStar& star = imageStars[solution.matches[eligible[k]].imageIndex];
    gap[k] = std::hypot(star.x - xc, star.y - yc);
  }
  std::vector<int> chosen;
  std::vector<bool> taken(eligible.size(), false);
  while (static_cast<int>(chosen.size()) < count && chosen.size() < eligible.size()) {
    std::size_t best = 0;
    double bestGap = -1.0;
    for (std::size_t k = 0; k < eligible.size(); ++k)
      if (!taken[k] && gap[k] > bestGap) bestGap = gap[k], best = k;
    taken[best] = true;
    chosen.push_back(eligible[best]);
    const ImageStar& picked = imageStars[solution.matches[eligible[best]].imageIndex];
    for (std::size_t k = 0; k < eligible.size(); ++k) {
      const ImageStar& star = imageStars[solution.matches[eligible[k]].imageIndex];
      gap[k] = std::min(gap[k], std::hypot(star.x - picked.x, star.y - picked.y));
    }
  }
  return chosen;
}

}  // namespace qv
