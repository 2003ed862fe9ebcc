// An object's motion given by two of its places: where the observer pointed it out on the
// first and on the last frame of a night, when no elements give it. The series measures
// along it and the stack on the object follows it.
#pragma once

namespace qv {

// Where the object is at a time: on the straight line between the two places on the tangent
// plane at the first, at a steady rate. Places: right ascension (hours), declination
// (degrees); times: Julian Dates (any time scale, the same for both).
class TwoPlaceMotion {
 public:
  TwoPlaceMotion(double ra0_hours, double de0_deg, double jd0, double ra1_hours, double de1_deg, double jd1);

  // The place at `jd`; the first place when both times are the same.
  void PlaceAt(double jd, double& ra_hours, double& de_deg) const;

 private:
  double ra0_, de0_, jd0_;
  double x1_ = 0, y1_ = 0, jd1_;  // the second place, standard coordinates about the first
};

}  // namespace qv
