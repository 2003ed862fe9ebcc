// A night's frames as the search for movers reads them: each frame loaded, solved from all its
// matched stars, its sources found again with the trails a plate leaves out, and the frames
// that cannot serve named with the reason (unreadable, not solved, another field). The pixels
// are not kept: a night of 300 large frames would not fit; the measuring reads them again.
#pragma once

#include <string>
#include <vector>

#include "calibration/frame_calibrator.h"
#include "core/settings.h"
#include "core/work_progress.h"
#include "detection/star_detection.h"
#include "images/image_param.h"
#include "observation/frame_solving.h"

namespace qv::movers {

enum class NightFrameUse {
  kUsed,
  kUnreadable,  // missing, damaged or of another kind
  kNotSolved,   // no plate: no pointing, too few stars, no match
  kOtherField,  // solved, but far from the night's field
  kStopped,     // the observer stopped before this frame was done
};

struct NightFrame {
  std::string path;
  NightFrameUse use = NightFrameUse::kUnreadable;
  std::string failure;  // why the frame is not used, in one line
  ParamType param;      // as read: date (UT), exposure, observer
  double jdUt = 0;      // mid-exposure
  int cols = 0, rows = 0;
  SolvedFrame solved;        // its stars, catalogue and plate
  StarDetection sources;     // every source, trails kept (DetectionSettings::keepTrails)
  double arcsecPerPixel = 0;
  // The magnitude of a source of one count, from the matched stars' catalogue magnitudes
  // (mag = zeroPoint - 2.5 log10 flux); 0 when no star gives one.
  double zeroPoint = 0;

  bool used() const { return use == NightFrameUse::kUsed; }
};

// The frames of `paths` (in time order) read and solved on `threads` threads; `progress` hears
// the share done and stops the work when it returns false. Frames whose header gives no
// pointing are solved again from where the solved frames point; solved frames farther from
// the night's field (the middle of the solved frames) than a frame's width are another field.
// Each frame is calibrated by `calibration` where one is given.
std::vector<NightFrame> ReadNightFrames(const std::vector<std::string>& paths, const InitDataType& settings,
                                        int threads, const WorkProgress& progress = {},
                                        FrameCalibrator* calibration = nullptr);

// The words for a frame's use ("unreadable", "not solved", "another field").
const char* NightFrameUseText(NightFrameUse use);

}  // namespace qv::movers
