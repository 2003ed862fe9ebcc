#include "orbit_fit/orbit_prediction.h"

#include <cmath>
#include <functional>

#include "ephem/constants.h"
#include "orbit_fit/observation_model.h"
#include "orbit_fit/state_elements.h"
#include "orbit_fit/two_body.h"

namespace qv::orbit_fit {

namespace {

// The ellipse drawn is 3-sigma.
constexpr double kEllipseSigmas = 3.0;

// The place's offsets (arcseconds) from (ra0, dec0) for the state `v`.
bool Offset(const Vector6& v, double epochJd, const Vector3& observer, double jdTT, double ra0, double dec0, double& dx,
            double& dy) {
  double ra = 0.0, dec = 0.0, distance = 0.0;
  if (!PredictedPlace(AsState(v), epochJd, observer, jdTT, ra, dec, distance)) return false;
  PlaceResidual(ra, dec, ra0, dec0, dx, dy);
  return true;
}

// The covariance of the place at `jdTT` (arcseconds^2) from the covariance of the state,
// carried linearly.
bool LinearPlaceCovariance(const State& state, const Matrix6& c, double epochJd, const Vector3& observer, double jdTT,
                           double& xx, double& xy, double& yy) {
  double ra0 = 0, dec0 = 0, distance = 0;
  if (!PredictedPlace(state, epochJd, observer, jdTT, ra0, dec0, distance)) return false;
  const Vector6 base = AsVector(state);
  const Vector6 steps = DerivativeSteps(state);
  double jx[6] = {}, jy[6] = {};
  for (int k = 0; k < 6; ++k) {
    Vector6 up = base, down = base;
    up[k] += steps[k];
    down[k] -= steps[k];
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!Offset(up, epochJd, observer, jdTT, ra0, dec0, x1, y1) ||
        !Offset(down, epochJd, observer, jdTT, ra0, dec0, x2, y2)) {
      return false;
    }
    jx[k] = (x1 - x2) / (2.0 * steps[k]);
    jy[k] = (y1 - y2) / (2.0 * steps[k]);
  }
  xx = xy = yy = 0.0;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      xx += jx[i] * c[i][j] * jx[j];
      xy += jx[i] * c[i][j] * jy[j];
      yy += jy[i] * c[i][j] * jy[j];
    }
  }
  return true;
}

// Differences of the angles of the elements (i, node, perihelion) taken across their wrap.
double AngleAware(int element, double difference) {
  return element >= 2 && element <= 4 ? std::remainder(difference, kTwoPi) : difference;
}

// Widens the covariance of the place `p` until its 3-sigma ellipse holds the places of the
// confidence region's boundary, which a bent region can carry beyond the linear ellipse.
void WidenToHold(const OrbitSolution& solution, const Vector3& observer, double jdTT, PredictedPosition& p) {
  const double determinant = p.covRaRa * p.covDecDec - p.covRaDec * p.covRaDec;
  if (!(determinant > 0.0)) return;
  double widest = 1.0;
  for (const State& point : solution.boundary) {
    double dx = 0, dy = 0;
    if (!Offset(AsVector(point), solution.epochJd, observer, jdTT, p.ra, p.dec, dx, dy)) continue;
    const double squared = (p.covDecDec * dx * dx - 2.0 * p.covRaDec * dx * dy + p.covRaRa * dy * dy) / determinant;
    widest = std::max(widest, squared / (kEllipseSigmas * kEllipseSigmas));
  }
  p.covRaRa *= widest;
  p.covRaDec *= widest;
  p.covDecDec *= widest;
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
    // Each point of the line of variations adds its own linear ellipse around its own place,
    // so that a curved valley spreads the places as it should.
    std::vector<VariationPoint> line = solution.variations;
    if (line.empty()) line.push_back({0.0, solution.state, 0.0, solution.fit.covariance, 1.0});
    for (const VariationPoint& point : line) {
      double dx = 0, dy = 0, xx = 0, xy = 0, yy = 0;
      if (!Offset(AsVector(point.state), solution.epochJd, observer, jdTT, p.ra, p.dec, dx, dy) ||
          !LinearPlaceCovariance(point.state, point.covariance, solution.epochJd, observer, jdTT, xx, xy, yy)) {
        return false;
      }
      p.covRaRa += point.weight * (xx + dx * dx);
      p.covRaDec += point.weight * (xy + dx * dy);
      p.covDecDec += point.weight * (yy + dy * dy);
    }
    WidenToHold(solution, observer, jdTT, p);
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

namespace {

// The 3-sigma ranges of six functions of the state: the union over the line of variations.
std::array<ElementRange, 6> Ranges(const OrbitSolution& solution,
                                   const std::function<std::array<double, 6>(const Vector6&)>& values,
                                   const std::function<double(int, double)>& difference) {
  std::array<ElementRange, 6> ranges{};
  const std::array<double, 6> nominal = values(AsVector(solution.state));
  for (int m = 0; m < 6; ++m) ranges[m].value = ranges[m].low = ranges[m].high = nominal[m];
  std::vector<VariationPoint> line = solution.variations;
  if (line.empty() && solution.method == OrbitMethod::kLeastSquares) {
    line.push_back({0.0, solution.state, 0.0, solution.fit.covariance, 1.0});
  }
  for (const VariationPoint& point : line) {
    const Vector6 base = AsVector(point.state);
    const Vector6 steps = DerivativeSteps(point.state);
    const std::array<double, 6> at = values(base);
    double jacobian[6][6] = {};
    for (int k = 0; k < 6; ++k) {
      Vector6 up = base, down = base;
      up[k] += steps[k];
      down[k] -= steps[k];
      const auto a = values(up), b = values(down);
      for (int m = 0; m < 6; ++m) jacobian[m][k] = difference(m, a[m] - b[m]) / (2.0 * steps[k]);
    }
    for (int m = 0; m < 6; ++m) {
      double variance = 0.0;
      for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) variance += jacobian[m][i] * point.covariance[i][j] * jacobian[m][j];
      }
      // The point's value, on the nominal's side of a wrapped angle.
      const double value = nominal[m] + difference(m, at[m] - nominal[m]);
      const double spread = kEllipseSigmas * std::sqrt(std::max(variance, 0.0));
      ranges[m].low = std::min(ranges[m].low, value - spread);
      ranges[m].high = std::max(ranges[m].high, value + spread);
    }
  }
  // A ranging's family spans its uncertainty: its orbits carried to the solution's epoch.
  std::vector<State> region = solution.boundary;
  for (const RangingNode& node : solution.ranging.nodes) {
    State at;
    if (Propagate(node.state, solution.epochJd - node.epochJd, at)) region.push_back(at);
  }
  for (const State& point : region) {
    const std::array<double, 6> at = values(AsVector(point));
    for (int m = 0; m < 6; ++m) {
      const double value = nominal[m] + difference(m, at[m] - nominal[m]);
      ranges[m].low = std::min(ranges[m].low, value);
      ranges[m].high = std::max(ranges[m].high, value);
    }
  }
  return ranges;
}

}  // namespace

std::array<ElementRange, 6> ElementRanges(const OrbitSolution& solution) {
  return Ranges(
      solution,
      [&](const Vector6& v) {
        const OrbitType e = StateToElements(AsState(v), solution.epochJd);
        return std::array<double, 6>{e.q, e.e, e.i, e.o, e.w, e.Tp};
      },
      AngleAware);
}

std::array<ElementRange, 6> StateRanges(const OrbitSolution& solution) {
  return Ranges(
      solution, [](const Vector6& v) { return std::array<double, 6>(v); },
      [](int, double difference) { return difference; });
}

}  // namespace qv::orbit_fit
