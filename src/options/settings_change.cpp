/*
 * Discards what depended on the changed setting: a camera change frees the loaded frame and
 * rebuilds the camera, and a graphics change stops chart recall and rebins the frame.
 */
#include "options/settings_change.h"

#include "core/road_state.h"
#include "core/settings.h"
#include "images/camera_images.h"
#include "images/display/image_display.h"
#include "reduction/objects_info.h"

namespace qv {

void ApplySettingsChange(SettingsChange change) {
  switch (change) {
    case SettingsChange::kCameraType:
    case SettingsChange::kCameraOptics:
      if (Image) {
        Image->Valid = false;
        Image->FreeImageMem();
      }
      // Only a new camera type passes true to NewCCD; new optics pass false.
      NewCCD(Image, InitData, change == SettingsChange::kCameraType);
      ObjInfo.No = 0;
      return;
    case SettingsChange::kGraphicsMode:
      Road.chartToRecall = false;
      ObjInfo.No = 0;
      if (Image) SetBinning(*Image);
      return;
  }
}

}  // namespace qv
