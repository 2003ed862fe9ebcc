#include "orbit_fit/orbit_prediction.h"

#include <cmath>

#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/state_elements.h"
#include "orbit_fit/two_body.h"

namespace qv::orbit_fit {

namespace {

// Relative step of the numerical derivatives by the state.
constexpr double kDerivativeStep = 1e-7;
// The ellipse drawn is 3-sigma.
constexpr double kEllipseSigmas = 3.0;

Vector6 Steps(const State& state) {
  const double position = kDerivativeStep * std::max(state.position.Norm(), 1e-3);
  const double velocity = kDerivativeStep * std::max(state.velocity.Norm(), 1e-5);
  return {position, position, position, velocity, velocity, velocity};
}

// The place's offsets (arcseconds) from (ra0, dec0) for the state `v`.
bool Offset(const Vector6& v, double epochJd, const Vector3& observer, double jdTT, double ra0, double dec0, double& dx,
            double& dy) {
  double ra = 0.0, dec = 0.0, distance = 0.0;
  if (!PredictedPlace(AsState(v), epochJd, observer, jdTT, ra, dec, distance)) return false;
  PlaceResidual(ra, dec, ra0, dec0, dx, dy);
  return true;
}

void SetEllipse(PredictedPosition& p) {
  // Eigenvalues of the 2 x 2 covariance and the angle of the larger one's axis.
  const double mean = (p.covRaRa + p.covDecDec) / 2.0;
  const double half = std::hypot((p.covRaRa - p.covDecDec) / 2.0, p.covRaDec);
  p.majorAxis_arcsec = kEllipseSigmas * std::sqrt(std::max(mean + half, 0.0));
  p.minorAxis_arcsec = kEllipseSigmas * std::sqrt(std::max(mean - half, 0.0));
  // Angle from north (Dec) towards east (RA).
  double angle = 0.5 * std::atan2(2.0 * p.covRaDec, p.covDecDec - p.covRaRa) / kDegToRad;
  if (angle < 0.0) angle += 180.0;
  p.positionAngle_deg = angle;
}

}  // namespace

bool Predict(const OrbitSolution& solution, const Vector3& observer, double jdTT, PredictedPosition& p) {
  p.jdTT = jdTT;
  if (!PredictedPlace(solution.state, solution.epochJd, observer, jdTT, p.ra, p.dec, p.distance)) return false;
  State at;
  if (!Propagate(solution.state, jdTT - solution.epochJd, at)) return false;
  p.sunDistance = at.position.Norm();
  p.covRaRa = p.covRaDec = p.covDecDec = 0.0;
  if (solution.method == OrbitMethod::kLeastSquares) {
    const Vector6 base = AsVector(solution.state);
    const Vector6 steps = Steps(solution.state);
    double jx[6] = {}, jy[6] = {};
    for (int k = 0; k < 6; ++k) {
      Vector6 up = base, down = base;
      up[k] += steps[k];
      down[k] -= steps[k];
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!Offset(up, solution.epochJd, observer, jdTT, p.ra, p.dec, x1, y1) ||
          !Offset(down, solution.epochJd, observer, jdTT, p.ra, p.dec, x2, y2)) {
        return false;
      }
      jx[k] = (x1 - x2) / (2.0 * steps[k]);
      jy[k] = (y1 - y2) / (2.0 * steps[k]);
    }
    const Matrix6& c = solution.fit.covariance;
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) {
        p.covRaRa += jx[i] * c[i][j] * jx[j];
        p.covRaDec += jx[i] * c[i][j] * jy[j];
        p.covDecDec += jy[i] * c[i][j] * jy[j];
      }
    }
  } else {
    // The likelihood-weighted spread of the family around the most probable place: the
    // population model, which favours the main belt, would hide where an unusual object goes.
    double total = 0.0;
    for (const RangingNode& node : solution.ranging.nodes) {
      double dx = 0, dy = 0;
      if (!Offset(AsVector(node.state), node.epochJd, observer, jdTT, p.ra, p.dec, dx, dy)) continue;
      total += node.likelihood;
      p.covRaRa += node.likelihood * dx * dx;
      p.covRaDec += node.likelihood * dx * dy;
      p.covDecDec += node.likelihood * dy * dy;
    }
    if (total > 0.0) {
      p.covRaRa /= total;
      p.covRaDec /= total;
      p.covDecDec /= total;
    }
  }
  SetEllipse(p);
  return true;
}

std::array<double, 6> ElementUncertainties(const LeastSquaresFit& fit) {
  auto elementVector = [&](const Vector6& v) {
    const OrbitType e = StateToElements(AsState(v), fit.epochJd);
    return std::array<double, 6>{e.q, e.e, e.i, e.o, e.w, e.Tp};
  };
  const Vector6 base = AsVector(fit.state);
  const Vector6 steps = Steps(fit.state);
  double jacobian[6][6] = {};
  for (int k = 0; k < 6; ++k) {
    Vector6 up = base, down = base;
    up[k] += steps[k];
    down[k] -= steps[k];
    const auto a = elementVector(up), b = elementVector(down);
    for (int m = 0; m < 6; ++m) {
      // Angles are compared across their wrap.
      const double difference = (m >= 2 && m <= 4) ? std::remainder(a[m] - b[m], kTwoPi) : a[m] - b[m];
      jacobian[m][k] = difference / (2.0 * steps[k]);
    }
  }
  std::array<double, 6> sigma{};
  for (int m = 0; m < 6; ++m) {
    double variance = 0.0;
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) variance += jacobian[m][i] * fit.covariance[i][j] * jacobian[m][j];
    }
    sigma[m] = std::sqrt(std::max(variance, 0.0));
  }
  return sigma;
}

}  // namespace qv::orbit_fit
