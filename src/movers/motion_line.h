// A mover's path over the night: its places on the tangent plane fitted, each weighted by its
// uncertainty, by a straight line at a steady rate (a quadratic term in time for a long night),
// with the uncertainty of the place the fit gives at any time.
#pragma once

#include <vector>

#include "movers/detection_grid.h"

namespace qv::movers {

struct TimedPoint {
  double minutes = 0;       // from the night's first frame
  PlanePoint place;         // arcseconds
  double sigma_arcsec = 0;  // 1-sigma of the place along either axis (> 0)
};

class MotionLine {
 public:
  MotionLine() = default;
  // The fit of `points` (at least two at different times; three for `quadratic`); not
  // valid() when they do not give one.
  MotionLine(const std::vector<TimedPoint>& points, bool quadratic);

  bool valid() const { return valid_; }
  bool quadratic() const { return terms_ == 3; }
  PlanePoint At(double minutes) const;
  // The 1-sigma of the fitted place at `minutes` along either axis (arcseconds).
  double SigmaAt(double minutes) const;
  // The rate at `minutes` (arcseconds a minute), its 1-sigma, and the direction of motion
  // (degrees from north through east; xi grows to the east).
  double RateAt(double minutes) const;
  double RateSigma() const;
  double PositionAngleAt(double minutes) const;
  // How many of its sigmas the quadratic term stands from zero on the axis where it stands
  // out most; 0 for a straight line.
  double CurvatureSignificance() const;

 private:
  bool valid_ = false;
  int terms_ = 0;
  double t0_ = 0;             // the weighted mean time, about which the powers are taken
  double xi_[3]{}, eta_[3]{};  // coefficients of 1, t, t^2
  double cov_[3][3]{};        // of the coefficients for unit weight sigma
};

}  // namespace qv::movers
