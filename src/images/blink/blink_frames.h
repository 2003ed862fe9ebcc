// Loading the frames of a blink comparison into the one global Image: each frame gets the
// filters the first frame had and the common scaling, and the first frame is put back when
// the command is interrupted.
#pragma once

#include <string>

#include "images/image_param.h"

namespace qv {

// Smooth once if `filters` hold the mean filter, then the median once if they hold it: the
// order and count the Filters set can tell, whatever was applied before.
void ApplySavedFilters(const FilterSet& filters);

// Loads `name` into Image, applies `filters` and scales by `lo` and `hi` percent without a
// progress window. False when the reader failed (it has reported why).
bool LoadBlinkFrame(const std::string& name, const FilterSet& filters, float lo, float hi);

// ReloadFirstImage: puts the first frame back after an interrupted command, with the
// progress of the scaling shown and the parameters `saved` it had before; the status window
// says "Reloading Image..." meanwhile.
void ReloadFirstImage(const std::string& name, float lo, float hi,
                      const ParamType& saved);

}  // namespace qv
