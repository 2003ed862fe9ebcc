#include "reduction/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace qv {
namespace {

// Rows of coefficients followed by the right-hand side; stored as the solver wants them
// (the right-hand side negated).
Matrix MakeSystem(std::initializer_list<std::vector<double>> rows) {
  Matrix A{};
  int i = 0;
  for (const auto& row : rows) {
    const int m = static_cast<int>(row.size()) - 1;
    for (int k = 0; k < m; ++k) A[i][k] = row[k];
    A[i][m] = -row[m];
    ++i;
  }
  return A;
}

TEST(LSqFitTest, SolvesAnExactSystem) {
  // 2a + b - c = 3, a - b + 2c = 5, 3a + 2b + c = 10 has the solution a = 2, b = 1, c = 2.
  const Matrix A = MakeSystem({{2, 1, -1, 3}, {1, -1, 2, 5}, {3, 2, 1, 10}});
  LSqSol S{};
  ASSERT_TRUE(LSqFit(A, 3, 3, S));
  EXPECT_NEAR(S[0], 2.0, 1e-12);
  EXPECT_NEAR(S[1], 1.0, 1e-12);
  EXPECT_NEAR(S[2], 2.0, 1e-12);
}

TEST(LSqFitTest, FitsAStraightLineByLeastSquares) {
  // y = p x + q through (0, 1), (1, 3), (2, 4), (3, 8), against the closed form of the
  // normal equations.
  const Matrix A = MakeSystem({{0, 1, 1}, {1, 1, 3}, {2, 1, 4}, {3, 1, 8}});
  LSqSol S{};
  ASSERT_TRUE(LSqFit(A, 4, 2, S));
  // Sums: n = 4, Sx = 6, Sxx = 14, Sy = 16, Sxy = 35.
  const double p = (4 * 35.0 - 6 * 16.0) / (4 * 14.0 - 36.0);
  const double q = (16.0 - p * 6.0) / 4.0;
  EXPECT_NEAR(S[0], p, 1e-12);
  EXPECT_NEAR(S[1], q, 1e-12);
  EXPECT_NEAR(p, 2.2, 1e-12);
  EXPECT_NEAR(q, 0.7, 1e-12);
}

TEST(LSqFitTest, ZeroOnTheDiagonalIsRotatedAway) {
  // The first row has no x term, so the first rotation meets A[0][0] = 0.
  const Matrix A = MakeSystem({{0, 1, 4}, {2, 0, 6}, {1, 1, 7}});
  LSqSol S{};
  ASSERT_TRUE(LSqFit(A, 3, 2, S));
  EXPECT_NEAR(S[0], 3.0, 1e-12);
  EXPECT_NEAR(S[1], 4.0, 1e-12);
}

TEST(LSqFitTest, RefusesSystemsWithoutAUniqueSolution) {
  struct Case {
    const char* what;
    Matrix A;
    int n;
    int m;
  };
  const Case cases[] = {
      // Pixel positions (x, y, 1) of three stars on the line y = 2x + 1.
      {"three points on a line", MakeSystem({{10, 21, 1, 5}, {20, 41, 1, 6}, {35, 71, 1, 7}}), 3,
       3},
      // Six stars on one horizontal line: y is a multiple of the column of ones.
      {"six points on a row",
       MakeSystem({{100, 512, 1, 1}, {300, 512, 1, 2}, {450, 512, 1, 3}, {700, 512, 1, 4},
                   {900, 512, 1, 5}, {1200, 512, 1, 6}}),
       6, 3},
      {"the same star twice and one more",
       MakeSystem({{10, 20, 1, 5}, {10, 20, 1, 5}, {30, 5, 1, 7}}), 3, 3},
      {"a column of zeros", MakeSystem({{0, 1, 1}, {0, 2, 2}, {0, 3, 1}}), 3, 2},
      {"fewer equations than unknowns", MakeSystem({{1, 2, 3, 4}, {4, 1, 2, 5}}), 2, 3},
  };
  for (const Case& c : cases) {
    LSqSol S = {7.0, 7.0, 7.0, 7.0};
    EXPECT_FALSE(LSqFit(c.A, c.n, c.m, S)) << c.what;
    EXPECT_EQ(S[0], 7.0) << c.what;
  }
}

TEST(LSqFitTest, NearlyCollinearButDistinctStarsStillSolve) {
  // The third star lies 0.01 pixel off the line through the other two, 1000 pixels apart.
  const Matrix A = MakeSystem({{0, 0, 1, 1}, {1000, 1000, 1, 2}, {500, 500.01, 1, 3}});
  LSqSol S{};
  ASSERT_TRUE(LSqFit(A, 3, 3, S));
  EXPECT_NEAR(S[0] * 500 + S[1] * 500.01 + S[2], 3.0, 1e-6);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(ColumnIndependenceTest, MeasuresTheLastColumnAgainstTheOthers) {
  Matrix A{};
  // Columns: u, 1, and a third that is 2u + 3 (dependent) or at right angles to both.
  const double u[4] = {-1.0, 1.0, -1.0, 1.0};
  const double w[4] = {1.0, 1.0, -1.0, -1.0};
  for (int i = 0; i < 4; ++i) {
    A[i][0] = u[i];
    A[i][1] = 1.0;
    A[i][2] = 2.0 * u[i] + 3.0;
  }
  EXPECT_NEAR(ColumnIndependence(A, 4, 3), 0.0, 1e-12);
  for (int i = 0; i < 4; ++i) A[i][2] = w[i];
  EXPECT_NEAR(ColumnIndependence(A, 4, 3), 1.0, 1e-12);
  for (int i = 0; i < 4; ++i) A[i][2] = w[i] + u[i];  // half of its length squared apart
  EXPECT_NEAR(ColumnIndependence(A, 4, 3), std::sqrt(0.5), 1e-12);
  EXPECT_EQ(ColumnIndependence(A, 2, 3), 0.0);  // fewer equations than columns
}

}  // namespace
}  // namespace qv
