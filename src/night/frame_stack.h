// The frames of a series stacked along the object's motion (or on the stars) and the object
// measured on the stack: every frame solved as the series solves it, resampled into the grid
// of the reference frame (the series' middle frame) shifted by the object's motion to the
// stack's time, its counts brought to the reference frame's by its catalogue stars, and all
// combined with the clipping the observer chose. No screen: the Stack window and the commands
// show what this returns; stack_measurement.h measures on the stack, stack_file.h saves it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/plate_solution.h"
#include "calibration/frame_calibrator.h"
#include "core/settings.h"
#include "core/work_progress.h"
#include "images/image.h"
#include "images/image_param.h"
#include "night/series_measurement.h"
#include "night/series_motion_fit.h"

namespace qv {

enum class StackAlignment { kOnObject, kOnStars };
enum class StackCombination { kClippedMean, kMedian };

struct StackInput {
  std::vector<std::string> frames;  // paths, in mid-exposure order (SortByMidExposure)
  StackAlignment alignment = StackAlignment::kOnObject;
  // On the object: its elements, or the two places of the series (first and last frame).
  SeriesObject object;
  // Or a motion given directly (the series' fit, MotionOf): taken before `object`.
  std::optional<SkyMotion> motion;
  StackCombination combination = StackCombination::kClippedMean;
  double clipSigma = 3.0;  // kappa of the clipped mean
  InitDataType settings;
  int threads = 1;
  // Calibrates every frame before it is solved and stacked; null: the frames as read.
  std::shared_ptr<FrameCalibrator> calibration;
};

struct StackedFrame {
  std::string path;
  bool used = false;
  std::string reason;        // why it was left out ("" when used)
  double jdMid = 0;          // mid-exposure (UT); 0 when the frame could not be read
  double exposure_s = 0;
  int rejectedPixels = 0;    // of its pixels, left out by the clipping (in a stack on the
                             // object, mostly the light of the stars trailing through)
  int rejectedAtObject = 0;  // of them, about the object's place on the stack (when known)
  double fluxScale = 1;      // its counts times this are the reference frame's
  int stars = 0;             // catalogue stars its plate rests on
  // Pixels at the object were clipped (a satellite's trail, a star crossing it), in words.
  std::string note;
};

struct FrameStack {
  std::string failure;  // "" when a stack was made
  bool stopped = false;
  // The stack as the program's image (16-bit display copy): Param's date is the stack's
  // time; its exposure and the rest are the reference frame's, whose counts the stack has
  // (each frame was scaled to them; the saved file tells the summed exposure); Path empty
  // until saved.
  ImageType image;
  // The stack's own values, row 1 first, NaN where no frame covers: what is saved. The
  // measurement reads `image`, whose rounding to whole counts adds a twelfth of a count
  // squared to the noise of a pixel, far below the sky's.
  std::vector<float> pixels;
  // Stack pixel -> sky. On the object: places the OBJECT at the stack's time (the reference
  // plate shifted by the motion); on the stars: the reference frame's plate.
  PlateSolution plate;
  // The stack's time: the mean mid-exposure of the used frames weighted by their exposures.
  ImageDateTime date;
  double jdMid = 0;
  double motionRa_arcsec_min = 0, motionDe_arcsec_min = 0;  // the motion used (0 on stars)
  int framesUsed = 0;
  std::vector<StackedFrame> frames;  // every input frame, used or not, in the input's order
  // magnitude = zeroPoint - 2.5 log10(counts) on the stack, from the reference frame's
  // matched catalogue stars (the other frames are scaled to it); 0 when unknown.
  double zeroPoint = 0;
  int referenceIndex = -1;  // into `frames`: the middle one of the used frames
  StackAlignment alignment = StackAlignment::kOnObject;
  StackCombination combination = StackCombination::kClippedMean;
  double clipSigma = 3.0;
  double typicalFwhm_px = 0;  // of the reference frame's stars
  // Where the object is on the stack at the stack's time, from its elements or its two
  // places (not known from a motion given alone, nor on the stars).
  bool objectPlaceKnown = false;
  double objectX = 0, objectY = 0;
  // The object's trail within one exposure on the stack (pixels, from the start of the mean
  // exposure to its end; 0 on the stars): its light is measured spread along it.
  double objectTrailX_px = 0, objectTrailY_px = 0;

  bool made() const { return failure.empty() && !stopped; }
};

// Stacks the frames of `input`; `progress` hears the share done and stops it on false.
FrameStack StackFrames(const StackInput& input, const WorkProgress& progress = {});

}  // namespace qv
