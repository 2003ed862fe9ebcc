// Loading the frames of a blink comparison into the one global Image: each frame gets the
// filters the first frame had and the common scaling, and the first frame is put back when
// the command is interrupted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "images/blink/blink_geometry.h"
#include "images/image.h"
#include "images/readers/frame_read.h"

namespace qv {

// The work blinking does on the frame in Image besides reading it (which goes through
// ImageReader): drawing it, unframed in its colour table, shifted to a top left corner or
// turned as a placement says (false on Esc while drawing), and the two filters. The command
// does the program's own; a test may put in steps that watch them and call on to these.
struct BlinkFrameWork {
  std::function<bool(const ImageType& image, ScreenPoint topLeft)> drawShifted;
  std::function<bool(const ImageType& image, const FramePlacement& placement)> drawTurned;
  std::function<void(ImageType& image)> smooth;
  std::function<void(ImageType& image)> median;
};
// The steps in use.
BlinkFrameWork& BlinkWork();
// The program's own steps.
BlinkFrameWork ProgramBlinkWork();

// Smooth once if `filters` hold the mean filter, then the median once if they hold it: the
// order and count the Filters set can tell, whatever was applied before.
void ApplySavedFilters(const FilterSet& filters);

// Loads `name` into Image, applies `filters` and scales by `lo` and `hi` percent without a
// progress window. The reader's warnings about the frame, for the blink to tell on its own
// screen; nothing when the reader failed (it has reported why).
std::optional<std::vector<FrameWarning>> LoadBlinkFrame(const std::string& name, const FilterSet& filters,
                                                        float lo, float hi);

// ReloadFirstImage: puts the first frame back after an interrupted command, with the
// progress of the scaling shown and the parameters `saved` it had before; the status window
// says "Reloading Image..." meanwhile.
void ReloadFirstImage(const std::string& name, float lo, float hi,
                      const ParamType& saved);

}  // namespace qv
