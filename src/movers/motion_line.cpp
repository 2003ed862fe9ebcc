/*
 * Fits place against time by weighted least squares, separately in xi and eta. Both axes share one
 * normal matrix because they carry the same weights. Inverting that matrix both solves for the
 * coefficients and gives their covariance, from which the query methods derive place, rate,
 * direction and their sigmas.
 */
#include "movers/motion_line.h"

#include <cmath>

namespace qv::movers {

namespace {

// Inverts the symmetric n x n matrix `a` in place (n <= 3) by Gauss-Jordan elimination; false
// when it is singular (points all at one time).
bool Invert(double a[3][3], int n) {
  double inv[3][3] = {};
  for (int i = 0; i < n; ++i) inv[i][i] = 1;
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // Written as !(>) so that a NaN pivot also counts as singular.
    if (!(std::fabs(a[pivot][c]) > 1e-12)) return false;
    for (int k = 0; k < n; ++k) {
      std::swap(a[c][k], a[pivot][k]);
      std::swap(inv[c][k], inv[pivot][k]);
    }
    const double d = a[c][c];
    for (int k = 0; k < n; ++k) {
      a[c][k] /= d;
      inv[c][k] /= d;
    }
    for (int r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < n; ++k) {
        a[r][k] -= f * a[c][k];
        inv[r][k] -= f * inv[c][k];
      }
    }
  }
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < n; ++k) a[r][k] = inv[r][k];
  return true;
}

}  // namespace

MotionLine::MotionLine(const std::vector<TimedPoint>& points, bool quadratic) {
  terms_ = quadratic ? 3 : 2;
  // Too few points leave valid_ false and every coefficient at zero.
  if (static_cast<int>(points.size()) < terms_) return;
  double wsum = 0, wt = 0;
  for (const TimedPoint& p : points) {
    // The weight is the inverse variance, so a sigma of 0.5 arcsec gives a weight of 4.
    const double w = 1 / (p.sigma_arcsec * p.sigma_arcsec);
    wsum += w;
    wt += w * p.minutes;
  }
  // Centring at the weighted mean time makes the weighted sum of t zero. This empties
  // normal[0][1], so the intercept and the rate of a straight line come out uncorrelated.
  t0_ = wt / wsum;
  double normal[3][3] = {}, bx[3] = {}, by[3] = {};
  for (const TimedPoint& p : points) {
    const double w = 1 / (p.sigma_arcsec * p.sigma_arcsec), t = p.minutes - t0_;
    const double f[3] = {1, t, t * t};
    for (int i = 0; i < terms_; ++i) {
      for (int k = 0; k < terms_; ++k) normal[i][k] += w * f[i] * f[k];
      bx[i] += w * f[i] * p.place.xi;
      by[i] += w * f[i] * p.place.eta;
    }
  }
  if (!Invert(normal, terms_)) return;
  for (int i = 0; i < terms_; ++i) {
    for (int k = 0; k < terms_; ++k) {
      xi_[i] += normal[i][k] * bx[k];
      eta_[i] += normal[i][k] * by[k];
      // Kept for SigmaAt, RateSigma and CurvatureSignificance.
      cov_[i][k] = normal[i][k];
    }
  }
  valid_ = true;
}

PlanePoint MotionLine::At(double minutes) const {
  const double t = minutes - t0_;
  return {xi_[0] + xi_[1] * t + xi_[2] * t * t, eta_[0] + eta_[1] * t + eta_[2] * t * t};
}

double MotionLine::SigmaAt(double minutes) const {
  const double t = minutes - t0_;
  const double f[3] = {1, t, t * t};
  double v = 0;
  for (int i = 0; i < terms_; ++i)
    for (int k = 0; k < terms_; ++k) v += f[i] * cov_[i][k] * f[k];
  // The variance is f times the covariance times f over the fitted terms. It is clamped at zero
  // against rounding just below it.
  return std::sqrt(std::max(v, 0.0));
}

double MotionLine::RateAt(double minutes) const {
  const double t = minutes - t0_;
  return std::hypot(xi_[1] + 2 * xi_[2] * t, eta_[1] + 2 * eta_[2] * t);
}

// The variance of the linear coefficient, which is the rate at the weighted mean time.
double MotionLine::RateSigma() const { return std::sqrt(std::max(cov_[1][1], 0.0)); }

double MotionLine::PositionAngleAt(double minutes) const {
  const double t = minutes - t0_;
  // atan2 of the east component over the north component measures the angle from north through
  // east, so motion due east gives 90.
  const double angle = std::atan2(xi_[1] + 2 * xi_[2] * t, eta_[1] + 2 * eta_[2] * t) * 180 / M_PI;
  return angle < 0 ? angle + 360 : angle;
}

double MotionLine::CurvatureSignificance() const {
  if (terms_ < 3 || !(cov_[2][2] > 0)) return 0;
  return std::max(std::fabs(xi_[2]), std::fabs(eta_[2])) / std::sqrt(cov_[2][2]);
}

}  // namespace qv::movers
