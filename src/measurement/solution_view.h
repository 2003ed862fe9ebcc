// A picture of a frame's solution: a chart of the catalogue stars of the field (north up)
// beside the frame, every matched star marked on both, the reference stars of the table
// numbered, and on the frame each matched star's residual as a vector, so that a bad star or
// a distorted field shows at a glance. Esc, Enter or a click ends it.
#pragma once

#include <string>
#include <vector>

#include "images/image.h"
#include "observation/frame_solving.h"

namespace qv {

// `tableStars` are the designations of the stars in the road's table, numbered in order.
void ShowSolution(const ImageType& image, const SolvedFrame& solved, const std::vector<std::string>& tableStars);

// The residual vectors' scale: screen pixels per arcsecond so that the largest of
// `largestResidual_arcsec` gets about `targetPixels`, and the round length (arcseconds) of
// the scale bar shown with it, which stays within a few tens of pixels.
struct VectorScale {
  double pixelsPerArcsec = 0;
  double barArcsec = 0;
};
VectorScale ResidualVectorScale(double largestResidual_arcsec, double targetPixels);

}  // namespace qv
