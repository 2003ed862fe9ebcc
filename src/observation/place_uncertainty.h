// The 1-sigma random error of a measured object's place, what ADES reports as rmsRA and
// rmsDec: the error of the object's centroid and the error of the plate solution at the
// object's place, added in quadrature.
#pragma once

#include <vector>

namespace qv {

// The variance factor of a least-squares fit at a point: t0' (T'T)^-1 t0, with t0 the terms
// of the model at the point and T the terms at the fitted points (one row each). The fit's
// value at the point scatters by the square root of this times the scatter of one fitted
// value. Returns a negative number when the fitted points do not determine the terms.
double FitVarianceFactor(const std::vector<std::vector<double>>& fittedTerms, const std::vector<double>& pointTerms);

struct PlaceError {
  double ra_arcsec = 0;  // right ascension times cos declination
  double de_arcsec = 0;
};

// Given: the centroid's error of the object (arcseconds, per axis); the residuals of the
//   stars of the plate fit (arcseconds on the sky, per axis); the constants per axis of the
//   plate model; the variance factor of the fit at the object (FitVarianceFactor); the
//   error of one star's place, taken as the scatter when the residuals leave no degree of
//   freedom (as many stars as constants).
// Returns: per axis sqrt(centroid^2 + scatter^2 x factor), the scatter per axis being
//   sqrt(sum of residual^2 / (stars - constants)).
PlaceError CombinedPlaceError(double centroid_arcsec, const std::vector<double>& dRa, const std::vector<double>& dDe,
                              int constants, double varianceFactor, double starError_arcsec);

}  // namespace qv
