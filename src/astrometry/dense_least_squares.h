// Linear least squares for any number of equations, for the plate fits over all matched
// stars (the reduction's own solver takes at most 13 equations).
#pragma once

#include <vector>

namespace qv {

// Solves A s = b in the least-squares sense for several right-hand sides at once.
// Given: A, n rows of m coefficients (row-major, n*m values); rhs, k columns of n values.
// Returned: solution, k vectors of m unknowns.
// Returns false when the columns of A do not determine the unknowns (n < m, or a column that
// is, to rounding, a combination of the others).
// Notes: Householder reflections on the columns scaled to unit length.
bool SolveLeastSquares(std::vector<double> A, int n, int m, std::vector<std::vector<double>> rhs,
                       std::vector<std::vector<double>>& solution);

}  // namespace qv
