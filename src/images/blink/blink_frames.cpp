/*
 * Provides the replaceable drawing and filter steps of the blink command, and loads frames into
 * the global Image with the first frame's filters and scaling. BlinkWork holds one set of steps
 * for the program, built on first use from ProgramBlinkWork. The loaders call its filters, and
 * ReloadFirstImage also puts back the saved parameters.
 */
#include "images/blink/blink_frames.h"

#include "core/shell_services.h"
#include "images/camera_images.h"
#include "images/display/frame_loading.h"
#include "images/display/display_scaling.h"
#include "images/display/image_display.h"
#include "images/filters.h"

namespace qv {

BlinkFrameWork ProgramBlinkWork() {
  return {[](const ImageType& image, ScreenPoint topLeft) {
            return Display(image, topLeft.x, topLeft.y, 1.0f, !FramedImg, UseColorTable, "");
          },
          [](const ImageType& image, const FramePlacement& placement) {
            return DisplayRot(image, placement.pivot.x, placement.pivot.y,
                              placement.pivotOnScreen.x, placement.pivotOnScreen.y,
                              placement.angle);
          },
          [](ImageType& image) { Smooth(image); }, [](ImageType& image) { MedianFilter(image); }};
}

BlinkFrameWork& BlinkWork() {
  // A function-local static, built once on the first call; a test may assign other steps to it.
  static BlinkFrameWork work = ProgramBlinkWork();
  return work;
}

void ApplySavedFilters(const FilterSet& filters) {
  if (filters.Contains(FSmooth)) BlinkWork().smooth(*Image);
  if (filters.Contains(FMedian)) BlinkWork().median(*Image);
}

std::optional<std::vector<FrameWarning>> LoadBlinkFrame(const std::string& name, const FilterSet& filters,
                                                        float lo, float hi) {
  std::vector<FrameWarning> warnings = Load(*Image, name);
  // A failed reader leaves Image invalid, so no filtering or scaling is tried.
  if (!Image->Valid) return std::nullopt;
  ApplySavedFilters(filters);
  Scale(*Image, lo, hi, !ShowProgress);
  return warnings;
}

void ReloadFirstImage(const std::string& name, float lo, float hi,
                      const ParamType& saved) {
  Shell().Status("Reloading Image...");
  Load(*Image, name);
  if (Image->Valid) {
    ApplySavedFilters(saved.Filters);
    Scale(*Image, lo, hi, ShowProgress);
    // The parameters are put back only when the reload succeeded; otherwise Image stays invalid.
    Image->Param = saved;
  }
  Shell().Status("");
}

}  // namespace qv
