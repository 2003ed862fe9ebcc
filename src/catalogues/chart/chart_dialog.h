// The "Star Chart" dialog: centre, field, rotation and magnitude limit of a chart, and
// optionally the equinox the centre is given for.
#pragma once

#include "core/last_state.h"
#include "core/settings.h"
#include "platform/textui/commands.h"

namespace qv {

// Runs the dialog on the values given (Ra hours, De degrees, Field arcminutes, Rot degrees,
// Mag). Returns the command that closed it. On OK the arguments take the values entered
// (the centre for J2000.0), and so do the chart fields of `init` (FieldY, FieldX = 1.333 x
// FieldY, Rot, Mag) and the centre of `last`.
tui::Command GetChartData(bool ShowEquinox, double& Ra, double& De, float& Field, float& Rot,
                          float& Mag, InitDataType& init, LastStateType& last);

}  // namespace qv
