// The chance that stars agree by accident, for judging a match: the tail of a Poisson
// distribution.
#pragma once

namespace qv {

// Natural logarithm of the chance that a Poisson variable of mean lambda reaches k.
double LogPoissonTail(int k, double lambda);

}  // namespace qv
