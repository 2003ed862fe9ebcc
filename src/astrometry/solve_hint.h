// What the plate solver is told before it starts: roughly where the frame points and its
// scale, and the part of the sky it therefore needs from the catalogue.
#pragma once

namespace qv {

// The pointing and scale as the header, the elements, the last chart or the observer give
// them. The frame's centre may lie up to one field width from (ra, de), the true scale may
// differ from arcsecPerPixel by scaleTolerance either way; rotation and mirroring are free.
struct SolveHint {
  double ra = 0.0;               // right ascension of the hinted centre (hours)
  double de = 0.0;               // declination of the hinted centre (degrees)
  double arcsecPerPixel = 1.0;   // scale from the pixel size and focal length
  double scaleTolerance = 0.15;  // largest relative error of the scale
  // Pointings a search without a hint checks in the same way, this one among them: each is
  // one more chance that stars agree by accident, so a match must be that much clearer.
  long searches = 1;
};

// A circle on the sky.
struct SkyRegion {
  double ra = 0.0;          // centre (hours)
  double de = 0.0;          // centre (degrees)
  double radius_deg = 0.0;  // radius (degrees)
};

// The region whose catalogue stars the solver needs for a frame of cols x rows pixels: every
// frame the hint allows (centre up to one field width off, scale up to the tolerance larger)
// lies inside it.
SkyRegion CatalogueRegionFor(const SolveHint& hint, int cols, int rows);

}  // namespace qv
