/*
 * Fits an attributable to one tracklet's prepared observations and turns an attributable back into
 * a heliocentric state. AttributableOf averages the times and unwraps right ascension around the
 * first observation. It then calls StraightLine for the sky place and for each observer
 * coordinate, all centred on that mean time. StateAtDistance adds the observer's motion to the
 * time derivative of rho times the unit direction.
 */
#include "orbit_fit/attributable.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/orbit_position.h"

namespace qv::orbit_fit {

namespace {

// Slope and value at `mean` of the straight line through (t, y) by least squares; a single
// instant (all t equal) gives no slope.
void StraightLine(const std::vector<double>& t, const std::vector<double>& y, double mean, double& value,
                  double& slope) {
  // The sums use offsets from `mean`, so the intercept is the value at `mean`.
  double st = 0.0, sy = 0.0, stt = 0.0, sty = 0.0;
  const double n = static_cast<double>(t.size());
  for (std::size_t k = 0; k < t.size(); ++k) {
    const double dt = t[k] - mean;
    st += dt;
    sy += y[k];
    stt += dt * dt;
    sty += dt * y[k];
  }
  // For example, t = {0, 2}, mean 1 and y = {3, 5} give st 0, stt 2 and sty 2, so slope 4/4 = 1
  // and value 8/2 = 4. When all t are equal the determinant is 0, and the value is the plain mean
  // of y.
  const double determinant = n * stt - st * st;
  slope = determinant > 0.0 ? (n * sty - st * sy) / determinant : 0.0;
  value = (sy - slope * st) / n;
}

}  // namespace

Vector3 Direction(double ra, double dec) {
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

Vector3 DirectionByRa(double ra, double dec) { return {-std::cos(dec) * std::sin(ra), std::cos(dec) * std::cos(ra), 0.0}; }

Vector3 DirectionByDec(double ra, double dec) {
  return {-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
}

Attributable AttributableOf(const std::vector<PreparedObservation>& observations) {
  Attributable a;
  std::vector<double> t, ra, dec, x, y, z;
  for (const PreparedObservation& o : observations) a.jdTT += o.jdTT;
  a.jdTT /= static_cast<double>(observations.size());
  // Right ascensions taken on the side of the first, so that an arc across 0h stays whole.
  const double firstRa = observations.front().observation.ra;
  for (const PreparedObservation& o : observations) {
    t.push_back(o.jdTT);
    // std::remainder keeps each value within pi of the first. For example, firstRa 6.2 and ra 0.1
    // give 6.2 + 0.183 = 6.383 rather than a jump of almost 2 pi.
    ra.push_back(firstRa + std::remainder(o.observation.ra - firstRa, kTwoPi));
    dec.push_back(o.observation.dec);
    x.push_back(o.observer.x);
    y.push_back(o.observer.y);
    z.push_back(o.observer.z);
  }
  StraightLine(t, ra, a.jdTT, a.ra, a.raRate);
  StraightLine(t, dec, a.jdTT, a.dec, a.decRate);
  StraightLine(t, x, a.jdTT, a.observer.x, a.observerVelocity.x);
  StraightLine(t, y, a.jdTT, a.observer.y, a.observerVelocity.y);
  StraightLine(t, z, a.jdTT, a.observer.z, a.observerVelocity.z);
  // Folds the fitted value, which unwrapping may push past 2 pi or below 0, back into [0, 2 pi).
  a.ra = std::fmod(a.ra + kTwoPi, kTwoPi);
  return a;
}

State StateAtDistance(const Attributable& a, double rho, double rhoRate, double& lightTime) {
  const Vector3 u = Direction(a.ra, a.dec);
  // The rate of the unit vector by the chain rule, using its partial derivatives by ra and dec.
  const Vector3 uRate = DirectionByRa(a.ra, a.dec) * a.raRate + DirectionByDec(a.ra, a.dec) * a.decRate;
  lightTime = rho * kLightTimeDaysPerAU;
  State state;
  state.position = a.observer + u * rho;
  // The derivative of observer + u * rho has three terms: the observer's velocity, u times rhoRate
  // and uRate times rho.
  state.velocity = a.observerVelocity + u * rhoRate + uRate * rho;
  return state;
}

}  // namespace qv::orbit_fit
