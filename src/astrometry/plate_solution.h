// The plate solution of a frame from all its matched stars: the model from pixels to the
// sky, how well it fits, and the pairs of image and catalogue stars it rests on.
#pragma once

#include <string>
#include <vector>

#include "astrometry/plate_model.h"

namespace qv {

// Why a frame has no plate solution.
enum class SolveFailure {
  None,
  TooFewImageStars,    // fewer image stars than a match needs
  NoCatalogueStars,    // (too few) catalogue stars in the region the hint gives
  NoUnambiguousMatch,  // no pointing found that clearly beats chance and every rival
  Stopped,             // the observer stopped the search
};

// The message of a failure for the observer ("" for None).
std::string SolveFailureMessage(SolveFailure failure);

// One image star paired with one catalogue star.
struct StarMatch {
  int imageIndex = 0;      // into the image star list given to the solver
  int catalogueIndex = 0;  // into the catalogue star list given to the solver
  bool used = false;       // entered the final fit (false: rejected as an outlier)
  // Measured minus predicted place: on the frame (pixels), for the residual vectors ...
  double dx_px = 0.0, dy_px = 0.0;
  // ... and on the sky, the plate's position of the image star minus the catalogue's
  // (right ascension times cos declination; arcseconds).
  double dRa_arcsec = 0.0, dDe_arcsec = 0.0;
};

struct PlateSolution {
  SolveFailure failure = SolveFailure::NoUnambiguousMatch;
  int cols = 0, rows = 0;
  // Tangent point of the model: the sky position of the frame's centre, pixel
  // ((cols + 1) / 2, (rows + 1) / 2); right ascension (hours), declination (degrees).
  double ra0 = 0.0, de0 = 0.0;
  // Standard coordinates (StdCoordin about ra0, de0) from pixel coordinates.
  PlateModel model;
  int starsUsed = 0;
  double rmsRa_arcsec = 0.0, rmsDe_arcsec = 0.0;  // of the stars used, per axis
  double arcsecPerPixel = 0.0;                    // at the frame centre
  // Angle from the frame's up direction (decreasing y) to north, counter-clockwise as the
  // frame is shown (degrees, 0 to 360).
  double rotation_deg = 0.0;
  // The frame shows the sky mirror-reversed: with north up, east is on the right.
  bool mirrored = false;
  // Matched stars of the best rival pointing: how clearly the solution won.
  int rivalMatches = 0;
  std::vector<StarMatch> matches;

  bool solved() const { return failure == SolveFailure::None; }
  // The model's short name for the Information box: "affine", "quadratic" or "cubic".
  std::string modelName() const { return PlateOrderName(model.order); }

  // Sky position of pixel (x, y): right ascension (hours), declination (degrees).
  void PixelToSky(double x, double y, double& ra, double& de) const;

  // Pixel of a sky position; false for a position 90 degrees or more from the frame centre
  // or far outside the frame, where the model has no inverse.
  bool SkyToPixel(double ra, double de, double& x, double& y) const;
};

}  // namespace qv
