// The dialog of the ephemeris and scan commands: start date (and time), step, number of
// lines and variation columns, or the scans' magnitude and altitude limits and the source of
// their objects (the element files, the orbit store or both; the store's choices disabled
// while there is no store).
#pragma once

#include "core/shared_types.h"
#include "ephem/starting_date.h"
#include "platform/textui/commands.h"

namespace qv {

// Shows the dialog for `mode` and returns the command that closed it (OK or Cancel). On OK
// `result` holds the start (UT), the step or the limits and source, and LastState and
// InitData hold what was entered; the scans' source is kept for the next scan.
tui::Command GetStartingDate(EphemerisMode mode, StartingDate& result);

}  // namespace qv
