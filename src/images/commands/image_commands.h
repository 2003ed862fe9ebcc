// The commands of the image menus, each working on the global Image and reporting in the
// status window through `host`.
#pragma once

#include "images/commands/image_command_host.h"

namespace qv {

// Load Image: a file dialog on the image directory with the camera type's mask, the reader
// of the camera type, the status texts; after a successful load the time turned into UT, the
// image commands enabled, the observer name, and the image parameter dialog.
void LoadImageCommand(ImageCommandHost& host);
// Display Image: the frame on the graphics screen with the cross cursor, the readout of the
// pixel under it and the zoom view on F8.
void DisplayImageCommand(ImageCommandHost& host);
// Load Color Table, Standard Color Table, Negative.
void LoadPaletteCommand(ImageCommandHost& host);
void StandardPaletteCommand(ImageCommandHost& host);
void NegativeCommand(ImageCommandHost& host);
// Background & Range set by hand, Scale by percentages, Smooth and Median Filter.
void SetBkAndRangeCommand(ImageCommandHost& host);
void ScaleCommand(ImageCommandHost& host);
void SmoothCommand(ImageCommandHost& host);
void MedianCommand(ImageCommandHost& host);

}  // namespace qv
