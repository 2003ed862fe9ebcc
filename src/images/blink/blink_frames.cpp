#include "images/blink/blink_frames.h"

#include "core/shell_services.h"
#include "images/camera_images.h"

namespace qv {

void ApplySavedFilters(const FilterSet& filters) {
  if (filters.Contains(FSmooth)) Image->Smooth();
  if (filters.Contains(FMedian)) Image->MedianFilter();
}

bool LoadBlinkFrame(const std::string& name, const FilterSet& filters, float lo, float hi) {
  Image->Load(name);
  if (!Image->Valid) return false;
  ApplySavedFilters(filters);
  Image->Scale(lo, hi, !ShowProgress);
  return true;
}

void ReloadFirstImage(const std::string& name, float lo, float hi,
                      const ParamType& saved) {
  Shell().Status("Reloading Image...");
  Image->Load(name);
  if (Image->Valid) {
    ApplySavedFilters(saved.Filters);
    Image->Scale(lo, hi, ShowProgress);
    Image->Param = saved;
  }
  Shell().Status("");
}

}  // namespace qv
