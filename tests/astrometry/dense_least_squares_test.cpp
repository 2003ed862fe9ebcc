#include "astrometry/dense_least_squares.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(SolveLeastSquaresTest, ExactSystemsComeBackExactly) {
  // 40 equations in the three unknowns of a plane, two right-hand sides at once.
  std::vector<double> A;
  std::vector<std::vector<double>> rhs(2);
  for (int i = 0; i < 40; ++i) {
    const double u = std::sin(i * 1.3), v = std::cos(i * 0.7);
    A.insert(A.end(), {1.0, u, v});
    rhs[0].push_back(0.25 - 3.0 * u + 1e-6 * v);
    rhs[1].push_back(-7.0 + 2.0 * v);
  }
  std::vector<std::vector<double>> s;
  ASSERT_TRUE(SolveLeastSquares(A, 40, 3, rhs, s));
  EXPECT_NEAR(s[0][0], 0.25, 1e-14);
  EXPECT_NEAR(s[0][1], -3.0, 1e-14);
  EXPECT_NEAR(s[0][2], 1e-6, 1e-14);
  EXPECT_NEAR(s[1][0], -7.0, 1e-13);
  EXPECT_NEAR(s[1][1], 0.0, 1e-14);
  EXPECT_NEAR(s[1][2], 2.0, 1e-14);
}

TEST(SolveLeastSquaresTest, NoisySystemGivesTheNormalEquationsAnswer) {
  // y = a + b t fitted to four points: the textbook line through (0,1), (1,3), (2,2), (3,5)
  // has b = 1.1, a = 1.1 (from the normal equations by hand).
  const std::vector<double> A = {1, 0, 1, 1, 1, 2, 1, 3};
  std::vector<std::vector<double>> s;
  ASSERT_TRUE(SolveLeastSquares(A, 4, 2, {{1, 3, 2, 5}}, s));
  EXPECT_NEAR(s[0][0], 1.1, 1e-14);
  EXPECT_NEAR(s[0][1], 1.1, 1e-14);
}

TEST(SolveLeastSquaresTest, RefusesSystemsWithoutAUniqueSolution) {
  std::vector<std::vector<double>> s;
  // Fewer equations than unknowns.
  EXPECT_FALSE(SolveLeastSquares({1, 2, 3}, 1, 3, {{1}}, s));
  // The third column is the sum of the first two (three stars on one line).
  EXPECT_FALSE(SolveLeastSquares({1, 0, 1, 1, 1, 2, 1, 2, 3, 1, 5, 6}, 4, 3, {{1, 2, 3, 4}}, s));
  // A column of zeros.
  EXPECT_FALSE(SolveLeastSquares({1, 0, 1, 0, 1, 0}, 3, 2, {{1, 2, 3}}, s));
}

}  // namespace
}  // namespace qv
