// Stack on Object and Stack on Stars (Measure menu), and the Stack button of the series
// window: a night's frames stacked as the observer asks (the frames by a file pattern, the
// object as Measure Series takes it or the motion of the series' fit, the combination), with
// a progress window that Esc stops. The stack then becomes the loaded image (displayed,
// examined and blinked like any other) and the Stack window lists the frames used and left
// out; from it the object is measured on the stack and accepted into the report files with
// the note "K" and the stack's time, and the stack is saved as FITS.
#pragma once

#include <vector>

#include "night/series_measurement.h"

namespace qv {

void StackOnObjectCommand();
void StackOnStarsCommand();

// The frames of the series that are not `dropped` (per frame of `result`) stacked along the
// motion of its fit; the observer chooses only the combination. The series' object
// (elements, designation) names the measure.
void StackAlongSeries(const SeriesInput& input, const SeriesResult& result, const std::vector<bool>& dropped);

}  // namespace qv
