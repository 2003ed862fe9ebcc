// The two star lists the plate solver pairs: the stars found on a frame and the catalogue
// stars of the sky around it.
#pragma once

namespace qv {

// A star found on the frame. Pixel coordinates as the frame counts them: x = 1..cols from
// the left, y = 1..rows from the top, pixel centres at whole numbers.
struct ImageStar {
  double x = 0.0;
  double y = 0.0;
  double flux = 0.0;       // counts above the background
  bool saturated = false;  // a pixel of the star reached the camera's full scale
  double positionError_px = 0.0;  // 1 sigma per axis of x and of y; 0 when unknown
};

// A catalogue star, already carried to the epoch of the frame.
struct CatalogueStar {
  double ra = 0.0;   // right ascension (hours)
  double de = 0.0;   // declination (degrees)
  double mag = 0.0;  // magnitude in the catalogue's band
};

}  // namespace qv
