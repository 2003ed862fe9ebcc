// Measure Series: a night's frames of one object measured at once. The observer names the
// frames by a file pattern in the image directory and gives the object by the loaded
// elements, by a known object of the orbit store or by one click on the first frame and one
// on the last; the series is measured with a progress window that Esc stops, then shown in
// one window where frames are dropped, measured again by hand, chosen, plotted and accepted
// into the report files in one step.
#pragma once

namespace qv {

void MeasureSeriesCommand();

}  // namespace qv
