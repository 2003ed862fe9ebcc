// What the observer's steps on the road of an observation leave behind that the loaded
// image, elements and reference-star table do not show by themselves. The commands keep it
// true; the shell reads it (with the rest of the program's state) to decide which commands
// are enabled.
#pragma once

namespace qv {

struct RoadState {
  // A chart with reference stars was drawn and Recall can draw it again (a new graphics
  // mode makes its scale stale).
  bool chartToRecall = false;
  // A measurement was reduced with the current reference-star table: Remeasure can use it.
  bool starsMeasured = false;
  // A measurement was reduced on the loaded image: its plate constants can be shown.
  bool imageMeasured = false;
  // The loaded image is a stack on the object: its stars are trails, so no plate of reference
  // stars measured on it can place anything; the stack's own plate does (the Stack window).
  bool stackOnObjectLoaded = false;
  // The loaded image is a stack (on the object or the stars), named by no file until saved.
  bool stackLoaded = false;
};

extern RoadState Road;

}  // namespace qv
