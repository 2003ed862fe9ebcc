// Options > Settings: reduction limits, Delta T, star symbols, remeasuring, graphics mode,
// zoom and sound.
#pragma once

#include "core/settings.h"

namespace qv {

// The "Settings" dialog on `init`, stored on OK. With `noSVGA` (the start-up switch) the
// 800x600 mode cannot be chosen and the 640x350 item is pressed whatever HiRes holds.
void Settings(InitDataType& init, bool noSVGA);

// Settings on InitData, then, whatever the answer: the graphics mode of HiRes (unless
// started with /NOSVGA), the reference stars discarded with the commands that need them,
// the image's binning for the mode in force, and a fresh status window.
void DoSettings();

// The zoom item shown for a Zoom value (3, 7, 11 and the values between; -1 for none), and
// the Zoom value of an item.
int ZoomItem(int zoom);
int ZoomOfItem(int item);

}  // namespace qv
