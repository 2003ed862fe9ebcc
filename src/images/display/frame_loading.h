// Loading a frame into the image model as the program does it for the user: the reader's
// questions asked and the file read again with the answers, the progress shown, the
// display scaling chosen, and what went wrong told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "images/image.h"
#include "images/frame_reader.h"
#include "images/readers/frame_read.h"

namespace qv {

// What the window does to a frame it has read before it shows it: the calibration the
// observer chose (set by the shell; empty: nothing). False and `failure` (naming the files)
// when the frame cannot be calibrated as asked: it is then not loaded.
extern std::function<bool(FrameRead& frame, const std::string& path, std::string& failure)> PrepareLoadedFrame;

// Reads `path` with `reader` into `image` (the rows of the last frame released first; its
// display settings kept). Questions: the plane of a cube is asked with the plane dialog, or
// the first taken while the graphics screen is shown; a doubt is asked Yes/No (taken as
// accepted while the graphics screen is shown, unless it is asked there too); Cancel or No
// ends the load without a message. A progress window shows the reading (and the scaling)
// while the text desktop is shown. With lo >= 0 and hi >= 0 the display background and range
// are chosen (Scl) unless the file gives them. A refused file is told in an error
// box, missing rows in a warning box (not on the graphics screen), a frame PrepareLoadedFrame
// refuses in an error box. image.Valid says whether
// the frame loaded; the result holds its warnings.
std::vector<FrameWarning> LoadFrame(ImageType& image, const FrameReader& reader,
                                    const std::string& path, float lo, float hi);

// LoadAndScale: reads `path` into `image` with ImageReader (LoadFrame); Load the same
// without scaling.
std::vector<FrameWarning> LoadAndScale(ImageType& image, const std::string& path, float lo,
                                       float hi);
std::vector<FrameWarning> Load(ImageType& image, const std::string& path);

}  // namespace qv
