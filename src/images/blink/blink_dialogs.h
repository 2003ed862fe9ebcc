// The questions a blink comparison asks on the text desktop before it starts: how many frames,
// and which files after the loaded one.
#pragma once

#include "images/blink/blink_session.h"

namespace qv {

// NoOfImages: the dialog "Blink Images" asking for 2..4 frames; 0 when cancelled.
int NoOfImages();

// The files of frames 2..n, each from a file-open dialog ("2nd Image", "3rd Image",
// "4th Image") in the image directory with the image mask; the program's current directory is
// kept. False when a dialog is cancelled or cannot be opened.
bool AskBlinkFrameNames(BlinkSession& session);

}  // namespace qv
