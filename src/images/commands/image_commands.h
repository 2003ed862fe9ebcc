// The commands of the image menus, each working on the global Image and reporting in the
// status window.
#pragma once

namespace qv {

// Load Image: a file dialog on the image directory with the camera type's mask, the reader
// of the camera type, the status texts; after a successful load the time turned into UT, the
// observer name, and the image parameter dialog.
void LoadImageCommand();
// Display Image: the frame on the graphics screen with the cross cursor, the readout of the
// pixel under it and the zoom view on F8.
void DisplayImageCommand();
// Load Color Table, Standard Color Table, Negative.
void LoadPaletteCommand();
void StandardPaletteCommand();
void NegativeCommand();
// Background & Range set by hand, Scale by percentages, Smooth and Median Filter.
void SetBkAndRangeCommand();
void ScaleCommand();
void SmoothCommand();
void MedianCommand();

}  // namespace qv
