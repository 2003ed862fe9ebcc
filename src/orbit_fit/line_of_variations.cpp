#include "orbit_fit/line_of_variations.h"

#include <algorithm>
#include <cmath>

namespace qv::orbit_fit {

namespace {

// The line's extent and spacing (sigmas).
constexpr double kExtent = 3.0;
constexpr double kSpacing = 1.0;
// Gauss-Newton steps of the fit of the five free directions at each point: each point starts
// from its neighbour, a sigma away, so a few steps reach its minimum.
constexpr int kSteps = 3;
// Sweeps of the power iteration that finds the weak direction: the largest eigenvalue of a
// short arc's correlation matrix stands far above the next, so it converges quickly.
constexpr int kPowerSweeps = 100;

// The eigenvectors of the symmetric matrix `m` by Jacobi rotations (columns of `vectors`),
// with their eigenvalues. Six dimensions: a few sweeps.
void Eigen(Matrix6 m, Vector6& values, Matrix6& vectors) {
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) vectors[i][j] = i == j ? 1.0 : 0.0;
  }
  for (int sweep = 0; sweep < kPowerSweeps; ++sweep) {
    double off = 0.0;
    for (int p = 0; p < 6; ++p) {
      for (int q = p + 1; q < 6; ++q) off += m[p][q] * m[p][q];
    }
    if (off < 1e-30) break;
    for (int p = 0; p < 6; ++p) {
      for (int q = p + 1; q < 6; ++q) {
        if (std::fabs(m[p][q]) < 1e-300) continue;
        const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
        const double t = std::copysign(1.0, theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 6; ++k) {
          const double mkp = m[k][p], mkq = m[k][q];
          m[k][p] = c * mkp - s * mkq;
          m[k][q] = s * mkp + c * mkq;
        }
        for (int k = 0; k < 6; ++k) {
          const double mpk = m[p][k], mqk = m[q][k];
          m[p][k] = c * mpk - s * mqk;
          m[q][k] = s * mpk + c * mqk;
        }
        for (int k = 0; k < 6; ++k) {
          const double vkp = vectors[k][p], vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  for (int k = 0; k < 6; ++k) values[k] = m[k][k];
}

// The basis of the line: column 0 the weak direction scaled to one sigma, columns 1-5 the
// other directions (scaled the same way), all in the state's units.
bool Basis(const Matrix6& covariance, Matrix6& basis) {
  Vector6 scale{};
  for (int k = 0; k < 6; ++k) {
    if (!(covariance[k][k] > 0.0)) return false;
    scale[k] = std::sqrt(covariance[k][k]);
  }
  Matrix6 correlation{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) correlation[i][j] = covariance[i][j] / (scale[i] * scale[j]);
  }
  Vector6 values{};
  Matrix6 vectors{};
  Eigen(correlation, values, vectors);
  int weakest = 0;
  for (int k = 1; k < 6; ++k) {
    if (values[k] > values[weakest]) weakest = k;
  }
  int column = 1;
  for (int k = 0; k < 6; ++k) {
    const int target = k == weakest ? 0 : column++;
    const double length = std::sqrt(std::max(values[k], 0.0));
    for (int i = 0; i < 6; ++i) basis[i][target] = scale[i] * vectors[i][k] * length;
  }
  return true;
}

// The best orbit with the weak direction held, from `state`: Gauss-Newton in the five other
// directions of `basis`. Sets the point's state, chi-square and covariance.
bool FitAlongLine(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use,
                  const Matrix6& basis, double epochJd, State state, VariationPoint& point) {
  std::vector<double> residuals;
  Matrix6 normal{};
  Vector6 right{};
  for (int step = 0; step <= kSteps; ++step) {
    if (!WeightedResiduals(observations, use, state, epochJd, residuals)) return false;
    if (!NormalEquations(observations, use, state, epochJd, residuals, normal, right)) return false;
    // The normal equations in the basis, the held direction replaced by an identity row.
    Matrix6 inBasis{};
    Vector6 rightInBasis{};
    for (int a = 0; a < 6; ++a) {
      for (int i = 0; i < 6; ++i) rightInBasis[a] += basis[i][a] * right[i];
      for (int b = 0; b < 6; ++b) {
        double sum = 0.0;
        for (int i = 0; i < 6; ++i) {
          for (int j = 0; j < 6; ++j) sum += basis[i][a] * normal[i][j] * basis[j][b];
        }
        inBasis[a][b] = sum;
      }
    }
    for (int k = 0; k < 6; ++k) inBasis[0][k] = inBasis[k][0] = k == 0 ? 1.0 : 0.0;
    rightInBasis[0] = 0.0;
    Matrix6 inverse{};
    if (!InvertSymmetric(inBasis, inverse)) return false;
    if (step == kSteps) {
      inverse[0][0] = 0.0;
      // Back to the state's units: B C B^T.
      for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
          double sum = 0.0;
          for (int a = 0; a < 6; ++a) {
            for (int b = 0; b < 6; ++b) sum += basis[i][a] * inverse[a][b] * basis[j][b];
          }
          point.covariance[i][j] = sum;
        }
      }
      break;
    }
    const Vector6 inBasisStep = Multiply(inverse, rightInBasis);
    Vector6 next = AsVector(state);
    for (int i = 0; i < 6; ++i) {
      for (int a = 0; a < 6; ++a) next[i] += basis[i][a] * inBasisStep[a];
    }
    state = AsState(next);
  }
  point.state = state;
  point.chiSquare = 0.0;
  for (double r : residuals) point.chiSquare += r * r;
  return true;
}

}  // namespace

std::vector<VariationPoint> LineOfVariations(const std::vector<PreparedObservation>& observations,
                                             const LeastSquaresFit& fit) {
  std::vector<VariationPoint> line;
  Matrix6 basis{};
  if (!fit.ok || !Basis(fit.covariance, basis)) return line;
  std::vector<bool> use(observations.size());
  for (std::size_t k = 0; k < observations.size(); ++k) use[k] = !fit.residuals[k].rejected;
  const int half = static_cast<int>(std::lround(kExtent / kSpacing));
  std::vector<VariationPoint> sides[2];
  for (int side = 0; side < 2; ++side) {
    const double direction = side == 0 ? -1.0 : 1.0;
    State state = fit.state;
    for (int k = side == 0 ? 1 : 0; k <= half; ++k) {
      VariationPoint point;
      point.sigma = direction * k * kSpacing;
      // From the neighbour nearer the nominal orbit, one spacing further along the line.
      Vector6 start = AsVector(state);
      const double move = (k == 0 ? 0.0 : direction * kSpacing);
      for (int i = 0; i < 6; ++i) start[i] += basis[i][0] * move;
      if (!FitAlongLine(observations, use, basis, fit.epochJd, AsState(start), point)) break;
      state = point.state;
      sides[side].push_back(point);
    }
  }
  for (auto it = sides[0].rbegin(); it != sides[0].rend(); ++it) line.push_back(*it);
  line.insert(line.end(), sides[1].begin(), sides[1].end());
  // Each point weighs by its likelihood against the nominal orbit's: on a straight valley
  // exp(-sigma^2 / 2), on a curved one what the observations say.
  double best = HUGE_VAL;
  for (const VariationPoint& point : line) best = std::min(best, point.chiSquare);
  double total = 0.0;
  for (VariationPoint& point : line) total += point.weight = std::exp(-(point.chiSquare - best) / 2.0);
  for (VariationPoint& point : line) point.weight /= total;
  return line;
}

}  // namespace qv::orbit_fit
