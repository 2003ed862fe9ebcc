#include "reduction/extra_terms_significance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(FDistributionUpperTailTest, MatchesTheClosedFormForTwoDegreesOfFreedom) {
  // For d1 = 2 the upper tail is (1 + 2F/d2)^(-d2/2).
  for (double d2 : {3.0, 10.0, 57.0, 400.0})
    for (double F : {0.1, 1.0, 3.0, 9.0, 40.0})
      EXPECT_NEAR(FDistributionUpperTail(F, 2.0, d2), std::pow(1.0 + 2.0 * F / d2, -d2 / 2.0),
                  1e-12)
          << "F " << F << " d2 " << d2;
}

TEST(FDistributionUpperTailTest, MatchesPrintedCriticalValues) {
  // Critical values of printed F tables (four figures): the tail at them is the level.
  EXPECT_NEAR(FDistributionUpperTail(4.965, 1, 10), 0.05, 2e-5);
  EXPECT_NEAR(FDistributionUpperTail(3.699, 5, 30), 0.01, 2e-5);
  EXPECT_NEAR(FDistributionUpperTail(2.534, 5, 30), 0.05, 5e-5);
  EXPECT_EQ(FDistributionUpperTail(0.0, 4, 20), 1.0);
  EXPECT_LT(FDistributionUpperTail(1e4, 8, 400), 1e-300 + 1e-100);
}

TEST(ExtraTermsSignificantTest, WeighsTheLoweringAgainstTheNoiseLeft) {
  // Two extra constants, 10 degrees of freedom: the 0.1 per cent point of F(2, 10) is
  // 14.905 (printed tables).
  EXPECT_TRUE(ExtraTermsSignificant(1.0 + 2.0 * 15.5 * 0.1, 1.0, 2, 10));
  EXPECT_FALSE(ExtraTermsSignificant(1.0 + 2.0 * 14.3 * 0.1, 1.0, 2, 10));
  // Nothing to judge with: no extra terms or no freedom left.
  EXPECT_FALSE(ExtraTermsSignificant(5.0, 1.0, 0, 10));
  EXPECT_FALSE(ExtraTermsSignificant(5.0, 0.0, 2, 0));
  // Exact data: rounding differences below the floor are no evidence; a real lowering is.
  EXPECT_FALSE(ExtraTermsSignificant(3e-30, 1e-31, 2, 2, 1e-20));
  EXPECT_TRUE(ExtraTermsSignificant(1e-12, 1e-31, 2, 2, 1e-20));
  EXPECT_FALSE(ExtraTermsSignificant(0.0, 0.0, 2, 2));
}

}  // namespace
}  // namespace qv
