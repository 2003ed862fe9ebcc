#include "reduction/extra_terms_significance.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The continued fraction of the incomplete beta function: at most this many terms (it
// converges in a few dozen for the degrees of freedom of a plate), to this relative step.
constexpr int kMaxFractionTerms = 300;
constexpr double kFractionTolerance = 1e-13;
constexpr double kTiny = 1e-300;

// Continued fraction of I_x(a, b) by the modified Lentz method.
double BetaFraction(double a, double b, double x) {
  double c = 1.0;
  double d = 1.0 - (a + b) * x / (a + 1.0);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= kMaxFractionTerms; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a + m2 - 1.0) * (a + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < kFractionTolerance) break;
  }
  return h;
}

// The regularised incomplete beta function I_x(a, b).
double IncompleteBeta(double a, double b, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  const double logFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                          b * std::log(1.0 - x);
  const double front = std::exp(logFront);
  // The fraction converges fast on the side of x below the mean; the other side by symmetry.
  if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaFraction(a, b, x) / a;
  return 1.0 - front * BetaFraction(b, a, 1.0 - x) / b;
}

}  // namespace

double FDistributionUpperTail(double F, double d1, double d2) {
  if (!(F > 0.0)) return 1.0;
  return IncompleteBeta(0.5 * d2, 0.5 * d1, d2 / (d2 + d1 * F));
}

bool ExtraTermsSignificant(double rssFewer, double rssMore, int extraConstants, int freedom,
                           double varianceFloor) {
  if (extraConstants < 1 || freedom < 1) return false;
  // Exact data leave only rounding to judge the extra terms against: the floor keeps them out
  // unless they account for what the fewer terms could not (exact data of a plate that needs
  // them).
  const double F = ((rssFewer - rssMore) / extraConstants) / std::max(rssMore / freedom, varianceFloor);
  return FDistributionUpperTail(F, extraConstants, freedom) < kExtraTermsSignificance;
}

}  // namespace qv
