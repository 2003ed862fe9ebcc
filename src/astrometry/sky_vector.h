// Positions on the sky as unit vectors, and the tangent plane of a field built from them:
// the same standard coordinates as StdCoordin and RaDecl (X towards the west, Y towards the
// north), computed with a few products per star so that tens of thousands of catalogue stars
// can be projected again for every trial pointing.
#pragma once

namespace qv {

struct SkyVector {
  double x = 0.0, y = 0.0, z = 0.0;
};

// Unit vector of a position. Given: ra (hours), de (degrees).
SkyVector SkyVectorOf(double ra, double de);

// Position of a vector (need not be of unit length). Returned: ra in [0, 24) hours, de
// (degrees).
void RaDeOf(const SkyVector& v, double& ra, double& de);

double Dot(const SkyVector& a, const SkyVector& b);

// The gnomonic projection about one point of the sky.
class TangentPlane {
 public:
  explicit TangentPlane(const SkyVector& centre);

  const SkyVector& centre() const { return centre_; }

  // Standard coordinates (X west, Y north; radians at the centre) of a position.
  // Returns false for a position 90 degrees or more from the centre, which has none.
  bool Project(const SkyVector& s, double& X, double& Y) const;

  // The direction of the point with standard coordinates (X, Y), of unit length.
  SkyVector Direction(double X, double Y) const;

 private:
  SkyVector centre_, east_, north_;
};

}  // namespace qv
