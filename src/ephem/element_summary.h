// The read-only summary of orbital elements: its title, its size and its rows of text.
#pragma once

#include <string>
#include <vector>

#include "ephem/orbit_type.h"

namespace qv {

struct ElementSummary {
  std::string title;
  int width = 0;   // of the dialog, frame included
  int height = 0;
  // The rows inside the frame from the top; the first is centred when `centredFirst`.
  std::vector<std::string> rows;
  bool centredFirst = false;
};

// Epoch, perihelion time or mean anomaly, the orbit's size and shape, its orientation with
// the equinox, for an ellipse the mean motion and the period, and the magnitude parameters.
// Texts are code page 437 (degree sign 248).
ElementSummary SummarizeElements(const OrbitType& elements);

}  // namespace qv
