// Measure Series: a night's frames of one object measured at once. The observer names the
// frames by a file pattern in the image directory and gives the object by the loaded
// elements, by a known object of the orbit store or by one click on the first frame and one
// on the last; the series is measured with a progress window that Esc stops, then shown in
// one window where frames are dropped, measured again by hand, chosen, plotted and accepted
// into the report files in one step.
#pragma once

#include <string>
#include <vector>

namespace qv {

void MeasureSeriesCommand();

// The frames of the directory `directory` whose names match `pattern` (masks separated by
// ";", matched whatever the case), in the order of their names; paths whole.
std::vector<std::string> FramesMatching(const std::string& directory, const std::string& pattern);

}  // namespace qv
