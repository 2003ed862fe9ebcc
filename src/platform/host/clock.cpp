/*
 * Supplies the local date and time from the system clock, or the moment held in the static fixed_,
 * which Fix sets and UseSystemClock clears.
 */
#include "platform/host/clock.h"

#include <chrono>
#include <ctime>

namespace qv {

std::optional<DateTime> Clock::fixed_;

int DayOfWeek(int year, int month, int day) {
  // Sakamoto's method for the Gregorian calendar.
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the previous year. Example 2000-01-01: year 1999,
  // 1999+499-19+4+0+1 = 2484, 2484 % 7 = 6, Saturday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

DateTime Clock::Now() {
  if (fixed_) return *fixed_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Milliseconds past the whole second, cut to hundredths below: 987 ms gives 98.
  const auto sinceSecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime moment;
  moment.year = local.tm_year + 1900;
  moment.month = local.tm_mon + 1;
  moment.day = local.tm_mday;
  moment.dayOfWeek = local.tm_wday;
  moment.hour = local.tm_hour;
  moment.minute = local.tm_min;
  moment.second = local.tm_sec;
  moment.hundredths = static_cast<int>(sinceSecond.count() / 10);
  return moment;
}

void Clock::Fix(const DateTime& moment) {
  DateTime fixed = moment;
  // Any dayOfWeek the caller passed is replaced.
  fixed.dayOfWeek = DayOfWeek(moment.year, moment.month, moment.day);
  fixed_ = fixed;
}

void Clock::UseSystemClock() { fixed_.reset(); }

}  // namespace qv
