/*
 * Places stars on the chart by an azimuthal equidistant projection, and tells which pixels fall
 * strictly inside the box.
 */
#include "catalogues/chart/chart_projection.h"

#include <cmath>
#include <numbers>

#include "catalogues/angular_distance.h"
#include "platform/base/numeric.h"
#include "core/angle_units.h"

namespace qv {

ChartPoint ProjectStar(const ChartField& field, double ra_hours, double de_deg) {
  const double d = AngularDistance(ra_hours, de_deg, field.ra_hours, field.de_deg);
  // A star at the centre keeps theta = pi; with d = 0 it lands on (cx, cy) either way.
  double theta = std::numbers::pi;
  if (d > 0) {
    const double deS = de_deg * kDegToRad;
    const double deC = field.de_deg * kDegToRad;
    const double dRa = (ra_hours - field.ra_hours) * kHoursToRad;
    const double Y = std::cos(deS) * std::sin(dRa);
    const double X = std::cos(deC) * std::sin(deS) - std::sin(deC) * std::cos(deS) * std::cos(dRa);
    if (X == 0) {
      theta = Y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    } else {
      // atan gives -pi/2..pi/2, and X < 0 adds pi for the other half. A star due east has X = 0
      // and Y > 0, so theta = pi/2, and at rotation 0 it lands left of the centre.
      theta = std::atan(Y / X);
      if (X < 0) theta += std::numbers::pi;
    }
  }
  const double phi = theta - field.rot_deg * kDegToRad;
  const double fieldW = field.fieldW_deg * kDegToRad;
  const double fieldH = field.fieldH_deg * kDegToRad;
  return {field.cx() + static_cast<int>(Round(-std::sin(phi) * d * field.w / fieldW)),
          field.cy() + static_cast<int>(Round(-std::cos(phi) * d * field.h / fieldH))};
}

bool InsideChart(const ChartField& field, ChartPoint p) {
  return 0 < p.x && p.x < field.w && 0 < p.y && p.y < field.h;
}

double FieldWidthForBox(double fieldH_deg, int x1, int y1, int x2, int y2, int xAspect, int yAspect) {
  // With a field height of 1 degree, a 400 x 300 box and square pixels, the width is 1.333
  // degrees.
  return fieldH_deg * (x2 - x1) / (y2 - y1) * xAspect / yAspect;
}

}  // namespace qv
