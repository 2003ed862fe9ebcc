// The night's motion of an object from its measured places: a polynomial in time for each
// axis on the tangent plane, linear for a short series, quadratic for a long one. A frame whose
// place lies far off the curve is marked as an outlier and left out of the fit.
#pragma once

#include <optional>
#include <vector>

namespace qv {

// One measured place.
struct TimedPlace {
  double jd = 0;                   // mid-exposure (any time scale, the same for all)
  double ra_hours = 0, de_deg = 0;
  bool use = true;                 // false: not in the fit (dropped by the observer)
};

struct MotionFit {
  // 0: no fit (fewer than kFewestFittedPlaces places in it); else 1 or 2.
  int degree = 0;
  double jd0 = 0;                   // the time the polynomials are about (days)
  double ra0_hours = 0, de0_deg = 0;  // the tangent point (the mean place)
  // Standard coordinates of the tangent plane (arcseconds; x west, y north) as
  // c[0] + c[1] t + c[2] t^2, t in days from jd0.
  double x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
  // The root mean square of the residuals of the places in the fit, per axis (arcseconds).
  double rmsRa_arcsec = 0, rmsDe_arcsec = 0;
  int fitted = 0;  // places in the fit

  bool valid() const { return degree > 0; }
  // The place on the curve at `jd`.
  void PlaceAt(double jd, double& ra_hours, double& de_deg) const;
  // The rate of motion (arcseconds per minute) at `jd`.
  double RateAt(double jd) const;
};

// Places fitted when there are at least this many: with two, a line fits them exactly and
// says nothing about either.
inline constexpr int kFewestFittedPlaces = 3;
// From this many places on, the fit is quadratic: a night's arc of a nearby object curves.
inline constexpr int kFewestQuadraticPlaces = 8;

struct MotionResidual {
  double dRa_arcsec = 0, dDe_arcsec = 0;  // measured minus fitted; right ascension times cos dec
  bool outlier = false;
};

// Fits the places marked `use`; an outlier lies farther from the curve than kOutlierSigmas
// times the scatter of the others (and at least kLeastOutlier_arcsec) and is refitted
// without, until none is left; a place not marked `use` is an outlier by the same measure.
// Returns the fit and, for every place, its residual.
MotionFit FitMotion(const std::vector<TimedPlace>& places, std::vector<MotionResidual>& residuals);

inline constexpr double kOutlierSigmas = 3.5;

// An object's motion on the sky as a steady rate along a great circle: what a stack along the
// object needs when no elements or places give it.
struct SkyMotion {
  double jd = 0;                  // the time the rates are of
  double raRate_arcsec_min = 0;   // right ascension times cos declination, east positive
  double deRate_arcsec_min = 0;   // north positive
};

// The motion of the fit at `jd`; nothing when the fit is not valid.
std::optional<SkyMotion> MotionOf(const MotionFit& fit, double jd);
// Scatter below this is what good frames give; an outlier must stand out from more.
inline constexpr double kLeastOutlier_arcsec = 0.5;

}  // namespace qv
