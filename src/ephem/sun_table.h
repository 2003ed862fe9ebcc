// The accurate geocentric Sun of XYZSun sampled twice a day over a span of dates and
// interpolated between the samples, for searches that need the Sun at thousands of instants
// of the same months: a scan over many element files asks for it some two hundred times a
// file, and the series cost far more than the interpolation.
#pragma once

#include <array>
#include <vector>

namespace qv {

class SunTable {
 public:
  // Samples the Sun every half day from the whole day of firstJd on through lastJd (Julian
  // Dates, TT), on `threads` threads (0: the machine's cores); an empty span (lastJd below
  // firstJd) gives a table that computes every position.
  SunTable(double firstJd, double lastJd, unsigned threads = 1);

  // Geocentric equatorial rectangular coordinates of the Sun, equator and equinox J2000.0 (AU),
  // as XYZSun gives them: interpolated within the span, computed outside it.
  void XYZ(double jd, double& x, double& y, double& z) const;

 private:
  double firstJd_;
  std::vector<std::array<double, 3>> samples_;
};

}  // namespace qv
