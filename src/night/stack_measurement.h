// The object measured on a stack of frames: its place through the stack's plate at the
// stack's time, its light by a fit of its own (trailed) image, its magnitude from the zero
// point of the reference frame's stars, measured the same way.
#pragma once

#include <string>

#include "core/pixel_source.h"
#include "core/settings.h"
#include "night/frame_stack.h"
#include "reduction/aperture_photometry.h"

namespace qv {

// The object measured on the stack at pixel (x, y) (the observer's click or the predicted
// place): centroid as the measuring road finds it, refined by a profile fit; place through
// stack.plate; its light by a fit of its own image (a star's, drawn out along the trail
// when it trails) over the sky, the magnitude from the zero point that the reference frame's
// stars give the same way; the S/N of that fit (the one the star detection tells, the best
// a measure of the light can reach); the place's error (for the ADES rms).
struct StackMeasurement {
  std::string failure;  // "" when measured
  double x = 0, y = 0;
  double ra_hours = 0, de_deg = 0;  // J2000.0, at the stack's time
  float mag = 0;                    // 0: no magnitude
  double snr = 0;
  double errRa_arcsec = 0, errDe_arcsec = 0;
};
StackMeasurement MeasureOnStack(const FrameStack& stack, double x, double y, const InitDataType& settings);

// The sky about (x, y) and its noise, from a ring clear of a source `width` pixels wide
// (FWHM) drawn out by `trail` pixels; the aperture inside it is the one the stack measures.
ApertureMeasure SkyAroundSource(const PixelSource& pixels, double x, double y, double width, double trail);

}  // namespace qv
