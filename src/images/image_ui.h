// What loading, scaling and filtering images ask of the user interface that needs the
// graphics screen or is theirs alone: whether the graphics screen is shown and leaving it, the
// plane of a FITS file with several images, a Yes/No question (drawn over the picture while
// it is shown), the "done" tone and the palette. The readers show and ask nothing (they
// return values). Progress windows, Esc and the error and warning boxes are the shell's
// (Shell()). The application shell installs the implementation that uses the text framework
// and the graphics screen; until it does, a silent one answers (Cancel to questions), and
// tests install one that answers from a script.
#pragma once

#include <string>

#include "core/dac_palette.h"
#include "images/image_param.h"

namespace qv {

class ImageUi {
 public:
  virtual ~ImageUi() = default;

  // True while the graphics screen is shown (the program is drawing an image or a chart,
  // or blinking). Loading then shows no progress window and asks fewer questions.
  virtual bool GraphicsActive() = 0;

  // Leaves the graphics screen and brings back the text desktop (GraphicsStop); called
  // before a message box is shown while graphics is active, since a box of the text
  // framework cannot be seen over the picture.
  virtual void LeaveGraphics() = 0;

  // The plane dialog of a FITS file with several images: a modal dialog,
  // centred horizontally, titled "Load FITS File", 26 x 9 characters. Inside: a label with
  // `count` in decimal followed by " Images in File"; a label "~I~ndex of Image:" tied to an
  // input line of 7 characters at its right that accepts whole numbers from 1 to `count`
  // (range validator); the buttons "O~K~" (default) and "Cancel". Returns the number entered
  // when the dialog ends with OK, otherwise 0.
  virtual int AskPlane(int count) = 0;

  // A question with the answers Yes and No; true for Yes. `text` holds the lines of the
  // question separated by carriage returns, each shown centred.
  // - On the text desktop: a message box of the confirmation kind with the buttons "~Y~es"
  //   and "~N~o" (Esc answers No).
  // - While the graphics screen is shown (the desktop is not touched): a graphics box
  //   (OpenGraphBox, colour BoxColor 8, the background saved) centred on the screen, its
  //   half width w = 3 x (length of the longest line) + 10 pixels, 30 + 15 x (lines + 1)
  //   pixels high; the lines of `text` in colour 0, centred, 15 pixels apart, and under them
  //   the line "Press <ENTER> to proceed or <Esc> to stop."; keys are read until Enter (13,
  //   Yes) or Esc (27, No) arrives, then the box is closed, the background restored and the
  //   drawing colour restored, as the catalogue's "Change CD-ROM" prompt does.
  virtual bool AskYesNo(const std::string& text) = 0;

  // A tone of `hz` hertz for `ms` milliseconds (the "done" signal of a loaded frame).
  virtual void Beep(int hz, int ms) = 0;

  // The image's palette has changed (SetStdPalette, LoadPalette): while the graphics screen
  // shows the image, the new colours go to the DAC at once. Nothing to do without a screen.
  virtual void ShowPalette(const DacPalette16& /*palette*/) {}
};

// The one that answers while nothing is installed: nothing is shown, questions are
// cancelled. A screen implementation may hand the text-desktop half of its work to it until
// the text framework brings its own.
ImageUi& SilentImageUi();

// The interface in use; never null.
ImageUi& CurrentImageUi();
// Installs `ui` (null: the silent one again) and returns the one it replaces.
ImageUi* SetImageUi(ImageUi* ui);

}  // namespace qv
