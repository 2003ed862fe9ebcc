/*
 * Checks ChooseReferenceStars on frames from SyntheticField solved by SolvePlate. The dense case
 * saturates the brightest stars and gives every third star a close companion, then requires twelve
 * chosen matches, each used in the fit, unsaturated, uncrowded, at least 10 pixels inside the
 * frame, at least two per quadrant and no pair nearer than 150 pixels. The sparse case expects as
 * many as pass those rules, at most twelve, and nothing from an empty solution.
 */
#include "astrometry/reference_choice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astrometry/solve_plate.h"
#include "synthetic_field.h"

namespace qv {
namespace {

using test::FieldLayout;
using test::SyntheticField;

constexpr int kSide = 1024;

// Only the density varies between tests; the fixed seed makes every field, and so every chosen
// star, the same on each run.
FieldLayout Layout(double starsInField) {
  FieldLayout layout;
  layout.ra = 16.0;
  layout.de = -40.0;
  layout.cols = kSide;
  layout.rows = kSide;
  layout.arcsecPerPixel = 1.2;
  layout.rotation_deg = 75.0;
  layout.starsInField = starsInField;
  layout.seed = 61;
  return layout;
}

// Whether another image star within 12 pixels has more than 5 per cent of the star's flux.
bool Crowded(const std::vector<ImageStar>& stars, int index) {
  // The star's own index is skipped. A companion added at 6 pixels with 0.3 of the flux makes its
  // primary crowded (6 <= 12, 0.3 > 0.05), and the primary makes the companion crowded too.
  for (std::size_t j = 0; j < stars.size(); ++j)
    if (static_cast<int>(j) != index &&
        std::hypot(stars[j].x - stars[index].x, stars[j].y - stars[index].y) <= 12.0 &&
        stars[j].flux > 0.05 * stars[index].flux)
      return true;
  return false;
}

TEST(ChooseReferenceStarsTest, TwelveWellExposedStarsOverTheWholeFrame) {
  SyntheticField field(Layout(250.0));
  std::vector<ImageStar>& image = field.image();
  // The brightest stars are saturated; every third catalogued star has a companion.
  for (int i = 0; i < 15; ++i) image[i].saturated = true;
  // The size is taken before the loop so companions are added only to the stars the field made,
  // not to each other.
  const std::size_t found = image.size();
  for (std::size_t i = 0; i < found; i += 3)
    image.push_back({image[i].x + 6.0, image[i].y, 0.3 * image[i].flux});
  const PlateSolution solution = SolvePlate(image, kSide, kSide, field.catalogue(), field.hint());
  ASSERT_TRUE(solution.solved());

  // The chosen values index solution.matches, not the image list.
  const std::vector<int> chosen = ChooseReferenceStars(solution, image);
  ASSERT_EQ(chosen.size(), 12u);
  int quadrants[4] = {0, 0, 0, 0};
  double closest = 1e9;
  for (std::size_t a = 0; a < chosen.size(); ++a) {
    const StarMatch& m = solution.matches[chosen[a]];
    const ImageStar& star = image[m.imageIndex];
    EXPECT_TRUE(m.used);
    EXPECT_FALSE(star.saturated);
    EXPECT_FALSE(Crowded(image, m.imageIndex));
    EXPECT_GE(std::min({star.x, star.y, kSide + 1 - star.x, kSide + 1 - star.y}), 10.0);
    // Quadrant 0 to 3: x past 512 adds 1 and y past 512 adds 2, so a star at (600, 100) counts in
    // quadrant 1.
    ++quadrants[(star.x > kSide / 2) + 2 * (star.y > kSide / 2)];
    for (std::size_t b = 0; b < a; ++b) {
      const ImageStar& other = image[solution.matches[chosen[b]].imageIndex];
      closest = std::min(closest, std::hypot(star.x - other.x, star.y - other.y));
    }
  }
  for (int q : quadrants) EXPECT_GE(q, 2);
  // Twelve stars spread evenly over 1024 pixels square stand about 300 pixels apart; the
  // brightest twelve of a random field would come much closer.
  EXPECT_GT(closest, 150.0);
}

TEST(ChooseReferenceStarsTest, FewStarsGiveAllThatQualify) {
  SyntheticField field(Layout(25.0));
  const PlateSolution solution =
      SolvePlate(field.image(), kSide, kSide, field.catalogue(), field.hint());
  ASSERT_TRUE(solution.solved());
  int qualified = 0;
  for (const StarMatch& m : solution.matches) {
    const ImageStar& star = field.image()[m.imageIndex];
    qualified += m.used && !Crowded(field.image(), m.imageIndex) &&
                 std::min({star.x, star.y, kSide + 1 - star.x, kSide + 1 - star.y}) >= 10.0;
  }
  ASSERT_LT(qualified, 24);  // too few to drop the fainter half
  const std::vector<int> chosen = ChooseReferenceStars(solution, field.image());
  EXPECT_EQ(static_cast<int>(chosen.size()), std::min(qualified, 12));
  EXPECT_TRUE(ChooseReferenceStars(PlateSolution{}, field.image()).empty());
}

}  // namespace
}  // namespace qv
