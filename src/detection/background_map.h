// The sky background of a frame as a smooth map: the frame is cut into boxes, each box gets
// a robust level and noise that the stars in it do not raise (a box crowded with stars takes
// the level of its neighbours), and between the box centres
// the map is interpolated bilinearly (the level extrapolated linearly beyond the outer
// centres, the noise held), so a gradient or vignetting across the frame is followed.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// Level and noise (counts) of a box of sky pixels, each given with its neighbours. The noise
// comes from the differences of neighbours, which a gradient hardly changes: 1.4826 times
// their median absolute deviation over sqrt 2 at first; whole-count data carry at least the
// rounding noise. The gradient (from the medians of the four quadrants of the box) is taken
// out, and the level at the centre of the samples is the mode of the values estimated from their median
// and mean after iterative clipping at 3 times the noise about the median, so the tail of
// bright pixels that stars add does not raise it. The noise is then measured again on the
// pairs that survived the clipping, away from the stars.
struct SkySample {
  float value;
  float right, below;  // the neighbours
  float dx, dy;        // place relative to the centre of the samples (pixels)
};
struct SkyEstimate {
  double level = 0.0;
  double noise = 0.0;
};
SkyEstimate EstimateSky(const std::vector<SkySample>& samples);

class BackgroundMap {
 public:
  // Measures the map of `pixels` (rows one after another, `cols` a row, 0-based here) with
  // boxes of about `meshSize` pixels a side.
  BackgroundMap(const std::uint16_t* pixels, int cols, int rows, int meshSize);

  // Level and noise along 0-based pixel row `y`, `cols` values each.
  void Row(int y, float* level, float* noise) const;
  // Level along 0-based pixel row `y` from column x0 to x1 (x1 - x0 + 1 values); the same
  // as LevelAt, faster for a block of pixels.
  void LevelsAlongRow(int y, int x0, int x1, double* level) const;
  // Level at the 0-based pixel (x, y).
  double LevelAt(double x, double y) const { return At(level_, x, y, true); }
  // Noise at the 0-based pixel (x, y).
  double NoiseAt(double x, double y) const { return At(noise_, x, y, false); }

  // Medians over the boxes: the typical sky of the frame.
  double typicalLevel() const { return typicalLevel_; }
  double typicalNoise() const { return typicalNoise_; }

 private:
  // The box values of mesh row `j` interpolated along the whole width of the frame.
  void SpreadAlongRows();
  // Boxes crowded with stars get the median level and noise of their neighbours.
  void ReplaceCrowdedBoxes();
  // Mesh row pair and fraction for pixel row y (fraction outside 0..1 extrapolates).
  double At(const std::vector<double>& boxes, double x, double y, bool extrapolate) const;
  void Between(const std::vector<double>& centres, double at, int& first, double& t) const;

  int cols_, rows_;
  int boxesX_, boxesY_;
  std::vector<double> centreX_, centreY_;
  std::vector<double> level_, noise_;            // per box, row by row
  std::vector<float> levelRows_, noiseRows_;     // per mesh row, the whole width
  double typicalLevel_ = 0.0, typicalNoise_ = 0.0;
};

}  // namespace qv
