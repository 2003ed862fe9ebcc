// Options > Calibration: the masters the window calibrates every frame it loads with (a
// folder to choose from for each frame, or the masters themselves), the colour a mosaic
// becomes, and the making of masters from a night's raw bias, dark and flat frames.
#pragma once

namespace qv {

// The "Calibration" dialog: OK keeps the choice (QUELVCAL.ADD) and takes it from now on;
// Make Masters combines the frames of the pattern into the masters folder first and says
// what was made.
void DoCalibration();

}  // namespace qv
