// The small graphics toolkit of the image and chart commands: framed areas with a title,
// pop-up boxes that put back what they covered, and rectangular buttons. Coordinates are
// pixels of the current viewport; the maximum colour is 15.
#pragma once

#include <memory>
#include <string>

#include "platform/graph/graph.h"
#include "platform/screen/events.h"

namespace qv {

// Puts the colour and fill settings back at the end of a scope, so that a box, frame or
// zoomed picture drawn in the middle of a picture does not change the colours the picture
// goes on drawing with.
class KeepColours {
 public:
  KeepColours();
  ~KeepColours();
  KeepColours(const KeepColours&) = delete;
  KeepColours& operator=(const KeepColours&) = delete;

 private:
  int colour_;
  graph::FillStyle fillStyle_;
  int fillColour_;
};

// The argument value of DrawFrame for a double frame.
inline constexpr bool WideFrame = true;

// The colour of the message boxes over a picture (a missing catalogue file, a question).
inline constexpr int BoxColor = 8;

// Clears (x1, y1)-(x2, y2) to the background colour and draws in the maximum colour the
// rectangle one pixel outside it and, when `wide`, also the one three pixels outside (a
// double line). `title` is written with OutTxtXY centred above, its bottom at
// y1 - 6 (single) or y1 - 8 (double). The mouse pointer is hidden meanwhile. Colour and fill
// settings are kept; the text justification is left centred horizontally, bottom vertically.
void DrawFrame(int x1, int y1, int x2, int y2, bool wide, const std::string& title);

// What a graphics box covered.
using GraphBoxBuffer = std::unique_ptr<graph::SavedArea>;

// Saves the screen rectangle (x1, y1)-(x2, y2) into `buf`, fills it inside a border of 2 in
// `color`, and draws the outer rectangle and the one inset by 2 in the maximum colour and the
// one inset by 1 in colour 0. Colour and fill settings are kept. When the memory for the
// saved rectangle is not there, the program ends: graphics is left and "Not enough memory."
// is the last word.
void OpenGraphBox(int x1, int y1, int x2, int y2, int color, GraphBoxBuffer& buf);
// Puts the saved rectangle back at (x1, y1) and releases `buf` (nothing when it is empty).
void CloseGraphBox(GraphBoxBuffer& buf, int x1, int y1, int x2, int y2);

inline constexpr const char* kGraphBoxMemoryText = "Not enough memory.";

// A rectangular button on the graphics screen.
struct GraphButtonType {
  int x1 = 0;
  int x2 = 0;
  int y1 = 0;
  int y2 = 0;

  // Stores the rectangle and draws it: a bar in `fillColor` framed in `frameColor`, with
  // `text` in `textColor` centred (both ways) one pixel below the middle. Colour and fill
  // settings are kept; the justification is left centred both ways.
  void Init(int X1, int Y1, int X2, int Y2, int fillColor, int frameColor, const std::string& text,
            int textColor);
  // The point (x, y) lies on the button, edges included.
  bool Pressed(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// Waits until the left mouse button goes down on `button` (true) or a key is pressed
// (false; the key is used up). Other events are dropped.
bool WaitForButtonOrKey(const GraphButtonType& button);

}  // namespace qv
