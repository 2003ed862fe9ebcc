/*
 * Gives the observer's failure messages and maps between pixels and sky. PixelToSky evaluates the
 * model and projects the result about the tangent point. SkyToPixel projects with StdCoordin and
 * inverts the model.
 */
#include "astrometry/plate_solution.h"

#include "astrometry/sky_vector.h"
#include "reduction/standard_coordinates.h"

namespace qv {

std::string SolveFailureMessage(SolveFailure failure) {
  switch (failure) {
    case SolveFailure::None:
      return "";
    case SolveFailure::TooFewImageStars:
      return "Too few stars detected.";
    case SolveFailure::NoCatalogueStars:
      return "No catalogue stars in the field.";
    case SolveFailure::NoUnambiguousMatch:
      return "No unambiguous match with the catalogue.";
    case SolveFailure::Stopped:
      return "Matching stopped.";
  }
  return "";
}

void PlateSolution::PixelToSky(double x, double y, double& ra, double& de) const {
  double X = 0.0, Y = 0.0;
  model.Evaluate(x, y, X, Y);
  RaDecl(ra0, de0, X, Y, ra, de);
}

bool PlateSolution::SkyToPixel(double ra, double de, double& x, double& y) const {
  // Positions 90 degrees or more from the tangent point give a non-positive dot product and are
  // refused before projecting.
  if (Dot(SkyVectorOf(ra, de), SkyVectorOf(ra0, de0)) <= 0.0) return false;
  double X = 0.0, Y = 0.0;
  StdCoordin(ra0, de0, ra, de, X, Y);
  return model.Invert(X, Y, x, y);
}

}  // namespace qv
