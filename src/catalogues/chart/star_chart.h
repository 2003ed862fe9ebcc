// The star chart on the graphics screen: the catalogue stars of a field as circles that grow
// with brightness, recorded with their screen positions in STARS.TMP; a click near a star
// opens its information box, from which the star is added to or removed from the table of
// reference stars. "*TMP*" redraws the last chart from STARS.TMP with the marks of the stars
// already picked.
#pragma once

#include <string>

#include "reduction/objects_info.h"

namespace qv {

struct StarChartRequest {
  std::string Catalog;     // catalogue selection, or "*TMP*" for a redraw
  std::string Path1;       // catalogue roots; on a redraw Path1 is the selection the stars came
  std::string Path2;       // from (for the symbol sizes)
  double Ra = 0;           // field centre: hours
  double De = 0;           //               degrees
  double FieldW = 1;       // full field width and height (degrees); a negative width is
  double FieldH = 1;       // replaced by the one that fits the box
  float ChartScale = 1;    // image pixels per chart pixel (offsets of the stars picked)
  float MagLimit = 17;     // faintest magnitude drawn
  float Rot = 0;           // field rotation (degrees)
  char MagBand = 'R';      // preferred magnitude band of the readers
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // chart box (screen pixels)
  bool FillCircles = false;
};

struct StarChartResult {
  bool Changed = false;    // the table of reference stars was changed
  bool Added = false;      // a star was added to it
  // STARS.TMP could not be created or written: the observer was told on the text desktop,
  // and the table may hold a part of a chart (the caller puts the old one back).
  bool starsFileFailed = false;
};

// Draws the chart, runs its loop until the observer closes it, and leaves the graphics screen.
// `table` is the table of reference stars the picks go to.
StarChartResult StarChart(const StarChartRequest& request, ObjectsInfoType& table);

}  // namespace qv
