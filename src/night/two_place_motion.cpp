/*
 * Moves an object at a steady pace on the tangent plane from its first place to its second.
 * PlaceAt scales the second place's standard coordinates by elapsed time; equal times give the
 * first place.
 */
#include "night/two_place_motion.h"

#include "reduction/standard_coordinates.h"

namespace qv {

TwoPlaceMotion::TwoPlaceMotion(double ra0_hours, double de0_deg, double jd0, double ra1_hours, double de1_deg,
                               double jd1)
    : ra0_(ra0_hours), de0_(de0_deg), jd0_(jd0), jd1_(jd1) {
  StdCoordin(ra0_, de0_, ra1_hours, de1_deg, x1_, y1_);
}

void TwoPlaceMotion::PlaceAt(double jd, double& ra_hours, double& de_deg) const {
  const double share = jd1_ == jd0_ ? 0 : (jd - jd0_) / (jd1_ - jd0_);
  RaDecl(ra0_, de0_, share * x1_, share * y1_, ra_hours, de_deg);
}

}  // namespace qv
