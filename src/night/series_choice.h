// What the observer makes of a measured series in the Measure Series window: the frames
// dropped (left out of the motion fit and of the reports) and the frames chosen for the
// reports; and the rows the window shows for the frames.
#pragma once

#include <string>
#include <vector>

#include "night/series_measurement.h"

namespace qv {

struct SeriesChoice {
  std::vector<bool> dropped;  // per frame of the result
  std::vector<bool> chosen;   // per frame: its lines go to the report files on Accept

  // Frame indices, ascending.
  std::vector<int> Dropped() const;
  std::vector<int> Chosen() const;
};

// Every measured frame chosen that the motion fit does not mark as an outlier; none dropped.
SeriesChoice FirstChoice(const SeriesResult& result);

// A frame dropped is taken back, a frame kept is dropped; the motion is fitted anew without
// the dropped frames. A dropped frame is not chosen.
void ToggleDropped(SeriesResult& result, SeriesChoice& choice, int frame);
// Chooses a measured frame that is not dropped, or takes it out of the choice.
void ToggleChosen(const SeriesResult& result, SeriesChoice& choice, int frame);
// Chooses every `n`-th of the measured frames that are neither dropped nor outliers, from the
// first (EveryNthFrame of the frames kept).
void ChooseEveryNth(const SeriesResult& result, SeriesChoice& choice, int n);
// Fits the motion anew after frame `frame` was measured again; a frame now measured that was
// not before is chosen unless it is an outlier.
void FrameMeasuredAnew(SeriesResult& result, SeriesChoice& choice, int frame);

// The window's column titles and the row of frame `frame`: its mark (* chosen, - dropped),
// time (UT), right ascension, declination, magnitude, the plate's rms and stars, the
// residuals against the elements and against the motion fit, and the letters of its
// warnings (O outlier, F few stars, S near a star, E near the edge, N faint, P away from the
// prediction). A frame not measured shows why.
std::string SeriesColumnTitles();
// The time of day (UT) of a Julian Date as hh:mm:ss.
std::string UtTimeText(double jd);
std::string SeriesRow(const SeriesResult& result, const SeriesChoice& choice, int frame);

}  // namespace qv
