// Linear least squares by orthogonal decomposition (Givens rotations) for the plate
// constants: at most 13 equations in at most 4 unknowns.
#pragma once

#include <array>

namespace qv {

inline constexpr int maxEquations = 13;  // one per reference star, at most 12, and one spare
inline constexpr int maxConstants = 4;

// One row per equation: the coefficients of the unknowns in columns 0..m-1 and the negated
// right-hand side in column m.
using Matrix = std::array<std::array<double, maxConstants + 2>, maxEquations>;
using LSqSol = std::array<double, maxConstants>;

// Least-squares solution S[0..m-1] of the n equations of A (A is taken by value: the
// caller's copy is not changed).
// Returns false, leaving S unchanged, when the solution is not unique: fewer equations than
// unknowns, or a column of A that depends on the columns before it (for example three
// reference stars on one line). That is judged on the rotated matrix: a diagonal element
// that has vanished relative to the length of its original column.
bool LSqFit(Matrix A, int n, int m, LSqSol& S);

// How far the last column (m-1) of the n equations of A stands apart from the columns
// before it: the length of its part that they cannot express, as a fraction of its own
// length (0: a combination of them, 1: at right angles to all of them). Taken from the same
// rotated matrix as LSqFit; 0 for a system LSqFit refuses outright.
double ColumnIndependence(Matrix A, int n, int m);

}  // namespace qv
