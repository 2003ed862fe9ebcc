// The commands of the image parameters, on the loaded image (the global Image), the time zone
// of the settings and the current elements (the global Elem).
#pragma once

namespace qv {

// Edit Image Parameters: the image parameter dialog on the loaded image.
void EditParamCommand();
// Display Image Parameters: the read-only window of the loaded image's parameters.
void DisplayParamCommand();

}  // namespace qv
