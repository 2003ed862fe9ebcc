#include "orbit_fit/least_squares.h"

#include <algorithm>
#include <cmath>

#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"

namespace qv::orbit_fit {

namespace {

// Iterations of one fit (damped Gauss-Newton): a start from the preliminary orbit converges in
// a few; the cap stops a fit that wanders off.
constexpr int kMaxIterations = 40;
// The fit has converged when the weighted sum of squares falls by less than this share.
constexpr double kConvergence = 1e-9;
// Relative step of the numerical derivatives: small against the orbit's uncertainty, large
// against the rounding of the propagation (1e-14).
constexpr double kDerivativeStep = 1e-7;
// The damping starts small (nearly Gauss-Newton) and grows tenfold after each failed step;
// beyond the cap the fit cannot go lower.
constexpr double kStartDamping = 1e-4;
constexpr double kMaxDamping = 1e8;
// At least this many observations stay in the fit when outliers are rejected: three give six
// numbers for six unknowns; four keep one spare.
constexpr int kMinimumKept = 4;

double SumOfSquares(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v * v;
  return sum;
}

}  // namespace

Vector6 DerivativeSteps(const State& state) {
  const double position = kDerivativeStep * std::max(state.position.Norm(), 1e-3);
  const double velocity = kDerivativeStep * std::max(state.velocity.Norm(), 1e-5);
  return {position, position, position, velocity, velocity, velocity};
}

bool WeightedResiduals(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use,
                       const State& state, double epochJd, std::vector<double>& out) {
  out.clear();
  for (std::size_t k = 0; k < observations.size(); ++k) {
    if (!use[k]) continue;
    const PreparedObservation& o = observations[k];
    double ra = 0.0, dec = 0.0, distance = 0.0;
    if (!PredictedPlace(state, epochJd, o.observer, o.jdTT, ra, dec, distance)) return false;
    double dRa = 0.0, dDec = 0.0;
    PlaceResidual(o.observation.ra, o.observation.dec, ra, dec, dRa, dDec);
    out.push_back(dRa / o.sigmaRA_arcsec);
    out.push_back(dDec / o.sigmaDec_arcsec);
  }
  return true;
}

bool NormalEquations(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use,
                     const State& state, double epochJd, const std::vector<double>& residuals, Matrix6& normal,
                     Vector6& right) {
  const Vector6 base = AsVector(state);
  const Vector6 steps = DerivativeSteps(state);
  std::vector<std::vector<double>> jacobian(6);
  std::vector<double> plus, minus;
  for (int p = 0; p < 6; ++p) {
    Vector6 up = base, down = base;
    up[p] += steps[p];
    down[p] -= steps[p];
    if (!WeightedResiduals(observations, use, AsState(up), epochJd, plus) ||
        !WeightedResiduals(observations, use, AsState(down), epochJd, minus)) {
      return false;
    }
    // The residual is observed less computed: its derivative is minus the model's.
    jacobian[p].resize(plus.size());
    for (std::size_t k = 0; k < plus.size(); ++k) jacobian[p][k] = -(plus[k] - minus[k]) / (2.0 * steps[p]);
  }
  for (int i = 0; i < 6; ++i) {
    right[i] = 0.0;
    for (std::size_t k = 0; k < residuals.size(); ++k) right[i] += jacobian[i][k] * residuals[k];
    for (int j = 0; j <= i; ++j) {
      double sum = 0.0;
      for (std::size_t k = 0; k < residuals.size(); ++k) sum += jacobian[i][k] * jacobian[j][k];
      normal[i][j] = normal[j][i] = sum;
    }
  }
  return true;
}

namespace {

// One fit with the observations of `use`, from `state`; sets fit.state, covariance, iterations.
bool FitOnce(const std::vector<PreparedObservation>& observations, const std::vector<bool>& use, State state,
             double epochJd, LeastSquaresFit& fit) {
  std::vector<double> residuals, trial;
  if (!WeightedResiduals(observations, use, state, epochJd, residuals)) return false;
  double chiSquare = SumOfSquares(residuals);
  double damping = kStartDamping;
  Matrix6 normal{};
  Vector6 right{};
  bool haveNormal = false;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    fit.iterations = iteration + 1;
    if (!haveNormal && !NormalEquations(observations, use, state, epochJd, residuals, normal, right)) return false;
    haveNormal = true;
    Matrix6 damped = normal;
    for (int k = 0; k < 6; ++k) damped[k][k] *= 1.0 + damping;
    Matrix6 inverse{};
    if (!InvertSymmetric(damped, inverse)) return false;
    const Vector6 step = Multiply(inverse, right);
    Vector6 next = AsVector(state);
    for (int k = 0; k < 6; ++k) next[k] += step[k];
    const State candidate = AsState(next);
    const double nextChiSquare = WeightedResiduals(observations, use, candidate, epochJd, trial)
                                     ? SumOfSquares(trial)
                                     : HUGE_VAL;
    if (nextChiSquare <= chiSquare) {
      // A step held back by the damping may gain little far from the minimum.
      const bool converged =
          chiSquare - nextChiSquare <= kConvergence * std::max(chiSquare, 1.0) && damping <= kStartDamping;
      state = candidate;
      residuals.swap(trial);
      chiSquare = nextChiSquare;
      damping = std::max(damping / 10.0, 1e-12);
      haveNormal = false;
      if (converged) break;
    } else {
      damping *= 10.0;
      if (damping > kMaxDamping) break;
    }
  }
  // The covariance of the undamped normal equations at the solution.
  if (!NormalEquations(observations, use, state, epochJd, residuals, normal, right)) return false;
  if (!InvertSymmetric(normal, fit.covariance)) return false;
  fit.state = state;
  return true;
}

}  // namespace

Vector6 AsVector(const State& s) {
  return {s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z};
}

State AsState(const Vector6& v) { return {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}}; }

bool Residuals(const std::vector<PreparedObservation>& observations, const State& state, double epochJd,
               std::vector<ObservationResidual>& residuals) {
  residuals.assign(observations.size(), {});
  for (std::size_t k = 0; k < observations.size(); ++k) {
    const PreparedObservation& o = observations[k];
    double ra = 0.0, dec = 0.0, distance = 0.0;
    if (!PredictedPlace(state, epochJd, o.observer, o.jdTT, ra, dec, distance)) return false;
    ObservationResidual& r = residuals[k];
    PlaceResidual(o.observation.ra, o.observation.dec, ra, dec, r.dRa_arcsec, r.dDec_arcsec);
    r.sigmas = std::hypot(r.dRa_arcsec / o.sigmaRA_arcsec, r.dDec_arcsec / o.sigmaDec_arcsec);
  }
  return true;
}

LeastSquaresFit FitOrbit(const std::vector<PreparedObservation>& observations, const State& start, double epochJd,
                         bool rejectOutliers) {
  LeastSquaresFit fit;
  fit.epochJd = epochJd;
  if (observations.size() < 3) {
    fit.error = "fewer than three observations";
    return fit;
  }
  std::vector<bool> use(observations.size(), true);
  State state = start;
  // Each pass leaves out the worst observation beyond the threshold or takes back one that
  // came within it; an observation can change sides at most a few times.
  const std::size_t maxPasses = 2 * observations.size() + 1;
  for (std::size_t pass = 0; pass < maxPasses; ++pass) {
    if (!FitOnce(observations, use, state, epochJd, fit)) {
      fit.error = "the least squares did not converge: the observations do not determine an orbit";
      return fit;
    }
    state = fit.state;
    if (!Residuals(observations, state, epochJd, fit.residuals)) {
      fit.error = "the fitted orbit cannot be carried to the observations";
      return fit;
    }
    if (!rejectOutliers) break;
    const int kept = static_cast<int>(std::count(use.begin(), use.end(), true));
    // The worst observation in use beyond the threshold, and the best left out within it.
    int worst = -1, best = -1;
    for (std::size_t k = 0; k < observations.size(); ++k) {
      const double sigmas = fit.residuals[k].sigmas;
      if (use[k] && sigmas > kRejectionSigmas && (worst < 0 || sigmas > fit.residuals[worst].sigmas)) {
        worst = static_cast<int>(k);
      }
      if (!use[k] && sigmas <= kRejectionSigmas && (best < 0 || sigmas < fit.residuals[best].sigmas)) {
        best = static_cast<int>(k);
      }
    }
    if (best >= 0) {
      use[best] = true;
    } else if (worst >= 0 && kept > kMinimumKept && 2 * (kept - 1) > static_cast<int>(observations.size())) {
      use[worst] = false;
    } else {
      break;
    }
  }
  double sumSquares = 0.0, weighted = 0.0;
  fit.used = 0;
  for (std::size_t k = 0; k < observations.size(); ++k) {
    fit.residuals[k].rejected = !use[k];
    if (!use[k]) continue;
    ++fit.used;
    const ObservationResidual& r = fit.residuals[k];
    sumSquares += r.dRa_arcsec * r.dRa_arcsec + r.dDec_arcsec * r.dDec_arcsec;
    weighted += r.sigmas * r.sigmas;
  }
  fit.rms_arcsec = std::sqrt(sumSquares / (2.0 * fit.used));
  const int degrees = 2 * fit.used - 6;
  fit.chiSquarePerDegree = degrees > 0 ? weighted / degrees : 0.0;
  fit.ok = true;
  return fit;
}

}  // namespace qv::orbit_fit
