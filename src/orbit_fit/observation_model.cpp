#include "orbit_fit/observation_model.h"

#include <cmath>

#include "ephem/constants.h"
#include "ephem/observer.h"
#include "ephem/orbit_position.h"
#include "ephem/sun_pos2000.h"
#include "orbit_fit/two_body.h"

namespace qv::orbit_fit {

namespace {

// Passes of the light-time iteration. The first guess, the distance at the state's epoch, is
// off by the motion between that epoch and the observation (a few hundredths of an AU over a
// week); each pass shrinks the error by the body's speed over the speed of light (1e-4), so
// after two it is far below a millisecond of time.
constexpr int kLightTimePasses = 2;

}  // namespace

Vector3 ObserverPosition(const Observatory& observatory, double jdTT, double deltaT_s) {
  Vector3 sun;
  XYZSun(jdTT, sun.x, sun.y, sun.z);
  Vector3 site;
  if (observatory.fixed) {
    // The settings and the ephemeris routines count longitudes west positive.
    ObserverJ2000FromParallaxConstants(jdTT, deltaT_s, -observatory.longitudeEast_deg * kDegToRad,
                                       observatory.rhoCosPhi, observatory.rhoSinPhi, site.x, site.y, site.z);
  }
  return site - sun;
}

bool PredictedPlace(const State& state, double epochJd, const Vector3& observer, double jdTT, double& ra,
                    double& dec, double& distance) {
  double lightTime = (state.position - observer).Norm() * kLightTimeDaysPerAU;
  Vector3 seen;
  for (int pass = 0; pass < kLightTimePasses; ++pass) {
    State at;
    if (!Propagate(state, jdTT - lightTime - epochJd, at)) return false;
    seen = at.position - observer;
    distance = seen.Norm();
    lightTime = distance * kLightTimeDaysPerAU;
  }
  ra = std::atan2(seen.y, seen.x);
  if (ra < 0.0) ra += kTwoPi;
  dec = std::asin(seen.z / distance);
  return std::isfinite(ra) && std::isfinite(dec);
}

void PlaceResidual(double observedRa, double observedDec, double computedRa, double computedDec, double& dRa_arcsec,
                   double& dDec_arcsec) {
  dRa_arcsec = std::remainder(observedRa - computedRa, kTwoPi) * std::cos(observedDec) / kArcsecToRad;
  dDec_arcsec = (observedDec - computedDec) / kArcsecToRad;
}

}  // namespace qv::orbit_fit
