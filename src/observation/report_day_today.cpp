/*
 * Reads the clock once and returns its year, month and day with GetDateTimeStr's stamp.
 */
#include "observation/report_day_today.h"

#include "core/text_utils.h"
#include "platform/host/clock.h"

namespace qv {

ReportDay ReportDayToday() {
  const DateTime today = Clock::Now();
  return {today.year, today.month, today.day, GetDateTimeStr()};
}

}  // namespace qv
