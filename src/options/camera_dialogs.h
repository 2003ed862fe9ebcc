// Options > CCD: the image file type and the camera's settings.
#pragma once

#include "core/settings.h"
#include "platform/textui/commands.h"

namespace qv {

// The "Camera Settings" dialog for camera type `T`: the fields the type's images need
// (pixel sizes, focal length, image display, magnitude band). Stores them into InitData on
// OK; returns the closing command (OK or Cancel).
tui::Command CameraSettings(CCDTypes T);

// The " Image File Type" dialog, then CameraSettings for the type chosen; cancelling the
// camera dialog brings the type dialog back. When both are confirmed (even for the same
// type) the loaded frame and the reference stars are discarded and the image object is
// made anew for the type. A type confirmed and then given up by cancelling both dialogs
// stays in InitData.CCD while the image object keeps its old type.
void DoSetCCD();

// The item of the band radio buttons for a stored band letter, and back: B, V, R, I; any
// other letter shows as R.
int BandItem(char band);
char BandLetter(int item);

}  // namespace qv
