/*
 * Computes the log of a Poisson upper tail by summing terms from k upward, relative to the k term,
 * so nothing underflows.
 */
#include "astrometry/poisson_tail.h"

#include <cmath>

namespace qv {

double LogPoissonTail(int k, double lambda) {
  if (k <= lambda) return 0.0;
  if (lambda <= 0.0) return -1e300;
  const double first = -lambda + k * std::log(lambda) - std::lgamma(k + 1.0);
  double sum = 1.0, term = 1.0;
  // Each term is the last times lambda/j, and the sum stops once a term adds under 1e-16 of it.
  for (int j = k + 1; term > 1e-16 * sum; ++j) {
    term *= lambda / j;
    sum += term;
  }
  return first + std::log(sum);
}

}  // namespace qv
