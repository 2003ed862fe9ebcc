#include "night/series_motion_fit.h"

#include <algorithm>
#include <cmath>

#include "astrometry/dense_least_squares.h"
#include "core/angle_units.h"
#include "core/median.h"
#include "reduction/standard_coordinates.h"

namespace qv {

namespace {

// The median distance from the curve of places scattered normally by sigma on each axis (the
// median of the Rayleigh distribution): sigma sqrt(2 ln 2).
constexpr double kMedianDistancePerSigma = 1.17741;
// Each round removes one outlier; a series is never thinned out further than this.
constexpr int kMostRejectionRounds = 50;

double Polynomial(const double c[3], double t) { return c[0] + t * (c[1] + t * c[2]); }

// Measured minus fitted, on the sky (arcseconds).
MotionResidual ResidualOf(const MotionFit& fit, const TimedPlace& place) {
  double ra = 0, de = 0;
  fit.PlaceAt(place.jd, ra, de);
  double dRa = place.ra_hours - ra;
  if (dRa > 12) dRa -= 24;
  if (dRa < -12) dRa += 24;
  return {dRa * kArcsecPerHour * std::cos(place.de_deg * kDegToRad), (place.de_deg - de) * kArcsecPerDeg, false};
}

// The fit of the places with `in` set, of the degree their number asks; degree 0 when too few.
MotionFit FitPlaces(const std::vector<TimedPlace>& places, const std::vector<bool>& in) {
  MotionFit fit;
  std::vector<const TimedPlace*> chosen;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (in[i]) chosen.push_back(&places[i]);
  const int n = static_cast<int>(chosen.size());
  fit.fitted = n;
  if (n < kFewestFittedPlaces) return fit;
  fit.degree = n >= kFewestQuadraticPlaces ? 2 : 1;

  // The tangent point: the mean of the places as unit vectors; the time: their mean.
  double sx = 0, sy = 0, sz = 0, st = 0;
  for (const TimedPlace* p : chosen) {
    const double ra = p->ra_hours * kHoursToRad, de = p->de_deg * kDegToRad;
    sx += std::cos(de) * std::cos(ra);
    sy += std::cos(de) * std::sin(ra);
    sz += std::sin(de);
    st += p->jd;
  }
  fit.ra0_hours = std::fmod(std::atan2(sy, sx) / kHoursToRad + 24.0, 24.0);
  fit.de0_deg = std::atan2(sz, std::hypot(sx, sy)) / kDegToRad;
  fit.jd0 = st / n;

  const int m = fit.degree + 1;
  std::vector<double> A;
  std::vector<std::vector<double>> rhs(2);
  for (const TimedPlace* p : chosen) {
    const double t = p->jd - fit.jd0;
    for (int k = 0; k < m; ++k) A.push_back(std::pow(t, k));
    double X = 0, Y = 0;
    StdCoordin(fit.ra0_hours, fit.de0_deg, p->ra_hours, p->de_deg, X, Y);
    rhs[0].push_back(X * kArcsecPerRadian);
    rhs[1].push_back(Y * kArcsecPerRadian);
  }
  std::vector<std::vector<double>> solution;
  // All places at one time: no motion can be told from them.
  if (!SolveLeastSquares(A, n, m, rhs, solution)) {
    fit.degree = 0;
    return fit;
  }
  for (int k = 0; k < m; ++k) {
    fit.x[k] = solution[0][k];
    fit.y[k] = solution[1][k];
  }
  double sumRa = 0, sumDe = 0;
  for (const TimedPlace* p : chosen) {
    const MotionResidual r = ResidualOf(fit, *p);
    sumRa += r.dRa_arcsec * r.dRa_arcsec;
    sumDe += r.dDe_arcsec * r.dDe_arcsec;
  }
  // The scatter about the curve, with the degrees of freedom the curve used.
  const int freedom = std::max(1, n - m);
  fit.rmsRa_arcsec = std::sqrt(sumRa / freedom);
  fit.rmsDe_arcsec = std::sqrt(sumDe / freedom);
  return fit;
}

}  // namespace

void MotionFit::PlaceAt(double jd, double& ra_hours, double& de_deg) const {
  const double t = jd - jd0;
  RaDecl(ra0_hours, de0_deg, Polynomial(x, t) / kArcsecPerRadian, Polynomial(y, t) / kArcsecPerRadian, ra_hours,
         de_deg);
}

double MotionFit::RateAt(double jd) const {
  const double t = jd - jd0;
  const double dx = x[1] + 2 * x[2] * t, dy = y[1] + 2 * y[2] * t;  // arcseconds per day
  return std::hypot(dx, dy) / (24 * 60);
}

MotionFit FitMotion(const std::vector<TimedPlace>& places, std::vector<MotionResidual>& residuals) {
  std::vector<bool> in(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) in[i] = places[i].use;
  MotionFit fit = FitPlaces(places, in);
  double limit = kLeastOutlier_arcsec;
  for (int round = 0; fit.valid() && round < kMostRejectionRounds; ++round) {
    // The scatter of the places in the fit, robust against the outlier being looked for.
    std::vector<double> distances;
    int worst = -1;
    double worstDistance = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (!in[i]) continue;
      const MotionResidual r = ResidualOf(fit, places[i]);
      const double distance = std::hypot(r.dRa_arcsec, r.dDe_arcsec);
      distances.push_back(distance);
      if (distance > worstDistance) {
        worstDistance = distance;
        worst = static_cast<int>(i);
      }
    }
    // The scatter per axis.
    const double sigma = MedianOf(distances) / kMedianDistancePerSigma;
    limit = std::max(kLeastOutlier_arcsec, kOutlierSigmas * sigma);
    if (worst < 0 || worstDistance <= limit) break;
    // Fewer places would change the kind of fit or leave none: the outlier is not told from
    // the curve any more.
    std::vector<bool> without = in;
    without[worst] = false;
    const MotionFit refit = FitPlaces(places, without);
    if (!refit.valid()) break;
    in = without;
    fit = refit;
  }
  residuals.assign(places.size(), MotionResidual{});
  if (!fit.valid()) return fit;
  for (std::size_t i = 0; i < places.size(); ++i) {
    residuals[i] = ResidualOf(fit, places[i]);
    // A place left out of the fit from the start is judged by the scatter of the others.
    residuals[i].outlier = places[i].use ? !in[i] : std::hypot(residuals[i].dRa_arcsec, residuals[i].dDe_arcsec) > limit;
  }
  return fit;
}

std::optional<SkyMotion> MotionOf(const MotionFit& fit, double jd) {
  if (!fit.valid()) return std::nullopt;
  const double t = jd - fit.jd0;
  // Standard coordinates grow to the west: the rate east is their negative.
  const double dx = fit.x[1] + 2 * fit.x[2] * t, dy = fit.y[1] + 2 * fit.y[2] * t;  // arcseconds a day
  return SkyMotion{jd, -dx / 1440.0, dy / 1440.0};
}

}  // namespace qv
