// The "Image Parameters" dialog, opened after every successful load and by Edit Image
// Parameters: the observer confirms or corrects the mid-exposure date and time (UT), the
// observer's name and the name and designation of the object.
#pragma once

#include "ephem/orbit_type.h"
#include "images/image_param.h"
#include "platform/textui/commands.h"

namespace qv {

// Runs the dialog modally on the desktop. Only when it ends with OK do Param.Date,
// Param.Observer and the Name and ShortName of `elements` (the current elements) take the
// fields; the designation is then right-aligned in 10 characters. TimeZone (hours added to a clock time to obtain UT)
// serves the mid-exposure dialog behind "Mid-~E~x". Returns the command that ended the dialog (Cancel
// without a running application).
tui::Command EditImageParam(float TimeZone, ParamType& Param, OrbitType& elements);

}  // namespace qv
