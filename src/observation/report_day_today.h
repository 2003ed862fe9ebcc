// The day the window's measurements date their reports by: today, by the program's clock.
#pragma once

#include "observation/observation_setup.h"

namespace qv {

// Today's date of the clock, with the date and time stamp of GetDateTimeStr.
ReportDay ReportDayToday();

}  // namespace qv
