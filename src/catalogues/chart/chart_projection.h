// Where a star falls on the chart: an azimuthal equidistant projection about the chart
// centre, north up and east to the left at rotation 0, scaled so that the field fills the
// chart box.
#pragma once

namespace qv {

// The chart's field and its box. Pixel positions are relative to the box's top left
// corner (X1, Y1); the box is w x h pixels with its centre at (cx, cy) = (w div 2, h div 2).
struct ChartField {
  double ra_hours = 0;    // field centre
  double de_deg = 0;
  double fieldW_deg = 1;  // full width and height of the field
  double fieldH_deg = 1;
  double rot_deg = 0;     // field rotation
  int w = 1;              // box width X2 - X1 and height Y2 - Y1 (pixels)
  int h = 1;
  int cx() const { return w / 2; }
  int cy() const { return h / 2; }
};

struct ChartPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ChartPoint&) const = default;
};

// Given: the field; ra (hours), de (degrees) of a star.
// Returned: its pixel in the box. The position angle theta of the star about the centre
// (north through east) less the rotation gives phi; the distance d (radians) is scaled by
// w / fieldW and h / fieldH: x = cx + round(-sin phi d w / fieldW), y = cy + round(-cos phi
// d h / fieldH). A star at the centre has theta = pi and lands on the centre.
ChartPoint ProjectStar(const ChartField& field, double ra_hours, double de_deg);

// A star is drawn only strictly inside the box: 0 < x < w and 0 < y < h.
bool InsideChart(const ChartField& field, ChartPoint p);

// The field width (degrees) that fills a box of (x2 - x1) x (y2 - y1) pixels with a field
// of height fieldH_deg on a screen whose pixels have the aspect xAspect : yAspect.
double FieldWidthForBox(double fieldH_deg, int x1, int y1, int x2, int y2, int xAspect, int yAspect);

}  // namespace qv
