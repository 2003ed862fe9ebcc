// Background & Range, Scale, Smooth and Median Filter.
#include "core/last_state.h"
#include "core/shell_services.h"
#include "images/camera_images.h"
#include "images/commands/image_commands.h"
#include "images/commands/scale_image_params.h"
#include "platform/base/numeric.h"
#include "images/display/display_scaling.h"
#include "images/filters.h"

namespace qv {

// Works on copies of Bkground and Range; since a Cancel leaves `a` and `b` unchanged, the values
// written back are then the old ones.
void SetBkAndRangeCommand() {
  if (!Image || !Image->Valid) return;
  float a = Image->Param.Bkground;
  float b = Image->Param.Range;
  ScaleImageParams(true, a, b);
  // The dialog's values are truncated to whole numbers before they are stored.
  Image->Param.Bkground = static_cast<Word>(Trunc(a));
  Image->Param.Range = static_cast<Word>(Trunc(b));
  Shell().Status("Display Parameters set.");
}

void ScaleCommand() {
  if (!Image || !Image->Valid) return;
  float a = LastState.Lo;
  float b = LastState.Hi;
  // Scaling runs whichever way the dialog ended; after a Cancel it uses the stored LastState.Lo
  // and LastState.Hi.
  ScaleImageParams(false, a, b);
  Shell().Status("Scaling Image...");
  Scale(*Image, a, b, ShowProgress);
  // The percentages used are kept as the defaults of the next Scale dialog.
  LastState.Lo = a;
  LastState.Hi = b;
  Shell().Status("Image scaled.");
}

// The status line reports the start and the end of the operation, around a call that changes the
// image in place.
void SmoothCommand() {
  if (!Image || !Image->Valid) return;
  Shell().Status("Smoothing Image...");
  Smooth(*Image);
  Shell().Status("Image smoothed.");
}

void MedianCommand() {
  if (!Image || !Image->Valid) return;
  Shell().Status("Filtering Image...");
  MedianFilter(*Image);
  Shell().Status("Image filtered.");
}

}  // namespace qv
