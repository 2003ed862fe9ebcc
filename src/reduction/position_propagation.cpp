/*
 * Carries a star's astrometric parameters from one epoch to another. PosProp turns the angles into
 * a unit direction r0 and its two tangent directions, moves the star along a straight line,
 * normalises by f = 1/sqrt(w), and projects the new motion onto the tangent directions at the new
 * place. PosEpoch converts the catalogue units into PosProp's units and back.
 */
#include "reduction/position_propagation.h"

#include <cmath>
#include <numbers>

#include "core/angle_units.h"

namespace qv {

double Scalar(const Real3& u, const Real3& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

namespace {

// Distance from the polar axis (of a unit vector) below which the star counts as at a pole.
constexpr double kPoleDistance = 1e-9;

Real3 Cross(const Real3& u, const Real3& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

}  // namespace

Real6 PosProp(double t0, const Real6& a0, double t) {
  const double tau = t - t0;  // years
  const double alpha0 = a0[0] * kDegToRad;
  const double delta0 = a0[1] * kDegToRad;
  // The proper motion in right ascension comes in already multiplied by cos(delta).
  const double muAlpha0 = a0[3] * kMasToRad;  // rad/yr, times cos(delta)
  const double muDelta0 = a0[4] * kMasToRad;  // rad/yr
  const double zeta0 = a0[5] * kMasToRad;     // rad/yr

  // Towards the star, towards increasing right ascension, towards increasing declination.
  const double ca = std::cos(alpha0);
  const double sa = std::sin(alpha0);
  const double cd = std::cos(delta0);
  const double sd = std::sin(delta0);
  const Real3 r0 = {cd * ca, cd * sa, sd};
  const Real3 p0 = {-sa, ca, 0.0};
  const Real3 q0 = {-sd * ca, -sd * sa, cd};

  const double mu0Squared = muAlpha0 * muAlpha0 + muDelta0 * muDelta0;
  // w is the star's squared distance relative to its distance at t0. With no motion it stays 1, so
  // f = 1 and the position is unchanged.
  const double w = 1.0 + 2.0 * zeta0 * tau + (mu0Squared + zeta0 * zeta0) * tau * tau;
  const double f = 1.0 / std::sqrt(w);
  const double f3 = f * f * f;

  Real3 r{};
  Real3 pmv{};
  for (int k = 0; k < 3; ++k) {
    const double pmv0 = p0[k] * muAlpha0 + q0[k] * muDelta0;
    r[k] = (r0[k] * (1.0 + zeta0 * tau) + pmv0 * tau) * f;
    pmv[k] = (pmv0 * (1.0 + zeta0 * tau) - r0[k] * mu0Squared * tau) * f3;
  }
  // The radial proper motion changes as the distance does: zeta0 grows by (mu0^2 + zeta0^2) tau,
  // divided by w.
  const double zeta = (zeta0 + (mu0Squared + zeta0 * zeta0) * tau) * f * f;

  double alpha = std::atan2(r[1], r[0]);
  if (alpha < 0.0) alpha += 2.0 * std::numbers::pi;
  // A tiny negative angle plus 2 pi can round to exactly 2 pi. This keeps the result below 360
  // degrees.
  if (alpha >= 2.0 * std::numbers::pi) alpha -= 2.0 * std::numbers::pi;  // -0 rounded up
  const double axisDistance = std::hypot(r[0], r[1]);
  const double delta = std::atan2(r[2], axisDistance);

  // At a pole, {0, 1, 0} is p0 for alpha = 0, which is the direction of 0 h.
  const Real3 p = axisDistance < kPoleDistance
                      ? Real3{0.0, 1.0, 0.0}
                      : Real3{-r[1] / axisDistance, r[0] / axisDistance, 0.0};
  const Real3 q = Cross(r, p);

  // The parallax scales with f, because the distance has grown by 1/f.
  return {alpha / kDegToRad,        delta / kDegToRad,        a0[2] * f,
          Scalar(pmv, p) / kMasToRad, Scalar(pmv, q) / kMasToRad, zeta / kMasToRad};
}

void PosEpoch(double t0, double t, double& Ra, double& De, float& Par, float& pmRa,
              float& pmDe, float& rV) {
  // pmRa in seconds of time per year, multiplied by the hours-to-degrees factor, gives arcseconds
  // per year. The factor 1000 turns that into mas, and cos De makes it mu_alpha*.
  const Real6 a0 = {Ra * kHoursToDeg,
                    De,
                    1000.0 * Par,
                    kHoursToDeg * 1000.0 * pmRa * std::cos(De * kDegToRad),
                    1000.0 * pmDe,
                    1000.0 * rV};
  const Real6 a = PosProp(t0, a0, t);
  Ra = a[0] / kHoursToDeg;
  De = a[1];
  Par = static_cast<float>(a[2] / 1000.0);
  // cos(De) here is taken at the new declination, which undoes the factor at the new place.
  pmRa = static_cast<float>(a[3] / kHoursToDeg / 1000.0 / std::cos(De * kDegToRad));
  pmDe = static_cast<float>(a[4] / 1000.0);
  rV = static_cast<float>(a[5] / 1000.0);
}

}  // namespace qv
