// The measuring steps on the graphics screen: the image with the measuring box and the
// panel below it, the background, the object and each reference star measured with Enter,
// the viewing keys, the zoom window, and F9 for the known objects on the frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "images/image.h"
#include "observation/known_objects_list.h"
#include "reduction/objects_info.h"

namespace qv {

struct MeasuringOptions {
  bool remeasure = false;   // only the object, the stars keep their measurements
  bool starsPlaced = false; // the box starts on each star's x, y of the table (matched stars)
  bool localSky = false;    // each position's threshold from the sky around the box
  bool photometry = false;  // intensities as well
  bool multiBack = false;   // a background before every entry
  bool reWOBack = false;    // Remeasure keeps the previous background
  bool sound = false;       // a beep with each measurement
  int zoom = 5;             // magnification of the zoom window
  // The known objects F9 marks on the frame, asked for at the first F9 (empty, with the
  // reason in `error`, when there are none to show); none where the command offers them.
  std::function<std::vector<FrameMark>(std::string& error)> knownObjects;
};

// The options of one click on the object alone and Enter, as the commands that find the
// reference stars themselves ask it: its threshold from the sky around the box, Remeasure
// keeping the background, the sound and zoom of `settings`.
MeasuringOptions ObjectClickOptions(const InitDataType& settings);

// Measures every entry the options ask for into `table` (x, y, Intens, Sigma, Pixels,
// ObjSigmas). True when all were measured; false when the observer cancelled. Either way the
// display background and range are as they were, and the text desktop is back.
bool MeasureOnScreen(ImageType& image, ObjectsInfoType& table, const MeasuringOptions& options);

}  // namespace qv
