// The image a moving object leaves in one exposure: the frame's star profile swept evenly
// along a straight segment, and integrated over each pixel. A star is the same model with
// no length. The sweep is summed at the middles of equal parts of the segment, less than 0.7
// sigma apart: along the trail the sum of Gaussians does not ripple (below 1e-17 of its
// light), and at its ends it departs from the even sweep by a few parts in a thousand of the
// peak, alike at both ends, so that the centre is not moved. The derivatives by the centre,
// the length and the direction are those of this sum, exactly.
#pragma once

#include <vector>

namespace qv {

// The shape of the image: the star's Gaussian width on each axis of the frame (sigma,
// pixels, before the pixels integrate it; stars drawn out on one axis by guiding or
// optics have two widths) and the sweep during the exposure (length in pixels, direction in
// radians from the frame's x axis towards its y axis).
struct TrailShape {
  double sigmaX = 1.0, sigmaY = 1.0;
  double length_px = 0.0;
  double angle_rad = 0.0;
};

// The parameters the model depends on beyond the linear flux and sky.
enum TrailParameter { kTrailX, kTrailY, kTrailLength, kTrailAngle, kTrailParameters };

// The share of the light that falls on each of a set of pixels, and with derivatives its
// change per pixel of centre (x, y), per pixel of length and per radian of direction.
struct TrailImage {
  std::vector<double> share;
  std::vector<double> by[kTrailParameters];
};

// The pixels the model is drawn on: whole-number places (pixel centres, as PixelSource counts
// them).
struct PixelList {
  std::vector<int> x, y;
  std::size_t size() const { return x.size(); }
};

// Which derivatives are wanted: none, by the centre, or also by the length and direction.
enum class TrailDerivatives { kNone, kCentre, kAll };

// Given: the shape, the centre at mid-exposure (cx, cy) (pixels), the pixels, and which
// derivatives are wanted.
// Returned: the image's share per pixel (summed over the whole plane it is 1), and the
// derivatives asked for (the others left empty).
void DrawTrail(const TrailShape& shape, double cx, double cy, const PixelList& pixels, TrailDerivatives derivatives,
               TrailImage& image);

// How far the image reaches from its segment (pixels): beyond, less than 1e-4 of a star's
// peak remains on a pixel.
double TrailReach(const TrailShape& shape);

// The distance (pixels) of (px, py) from the segment from (ax, ay) to (ax + dx, ay + dy).
double DistanceToSegment(double px, double py, double ax, double ay, double dx, double dy);

// The share (0..1) of the segment from cx,cy -+ length/2 that lies on a frame of `cols` x
// `rows` pixels (its area runs from 0.5 to cols + 0.5 and 0.5 to rows + 0.5); 1 or 0 for a
// star on or off it.
double TrailShareOnFrame(const TrailShape& shape, double cx, double cy, int cols, int rows);

}  // namespace qv
