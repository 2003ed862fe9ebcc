// The residuals of a measured series against time on the graphics screen: right ascension
// and declination against the night's motion fit (against the elements when there is no
// fit), and the magnitude; chosen frames filled, outliers red, dropped frames grey. Esc,
// Enter or a click ends it.
#pragma once

#include "night/series_choice.h"
#include "night/series_measurement.h"

namespace qv {

void ShowSeriesPlot(const SeriesResult& result, const SeriesChoice& choice);

}  // namespace qv
