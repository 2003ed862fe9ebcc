// Background & Range, Scale, Smooth and Median Filter.
#include "core/last_state.h"
#include "images/camera_images.h"
#include "images/commands/image_commands.h"
#include "images/commands/scale_image_params.h"
#include "platform/base/numeric.h"
#include "images/display/display_scaling.h"
#include "images/filters.h"

namespace qv {

void SetBkAndRangeCommand(ImageCommandHost& host) {
  if (!Image || !Image->Valid) return;
  float a = Image->Param.Bkground;
  float b = Image->Param.Range;
  ScaleImageParams(host, true, a, b);
  Image->Param.Bkground = static_cast<Word>(Trunc(a));
  Image->Param.Range = static_cast<Word>(Trunc(b));
  host.Status("Display Parameters set.");
}

void ScaleCommand(ImageCommandHost& host) {
  if (!Image || !Image->Valid) return;
  float a = LastState.Lo;
  float b = LastState.Hi;
  ScaleImageParams(host, false, a, b);
  host.Status("Scaling Image...");
  Scale(*Image, a, b, ShowProgress);
  LastState.Lo = a;
  LastState.Hi = b;
  host.Status("Image scaled.");
}

void SmoothCommand(ImageCommandHost& host) {
  if (!Image || !Image->Valid) return;
  host.Status("Smoothing Image...");
  Smooth(*Image);
  host.Status("Image smoothed.");
}

void MedianCommand(ImageCommandHost& host) {
  if (!Image || !Image->Valid) return;
  host.Status("Filtering Image...");
  MedianFilter(*Image);
  host.Status("Image filtered.");
}

}  // namespace qv
