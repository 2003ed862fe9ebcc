// The one source of "now" and "today". The program reads the system clock; tests fix a
// moment so that dates written into files and dialogs are known in advance.
#pragma once

#include <optional>

namespace qv {

struct DateTime {
  int year = 2000;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfWeek = 6;  // 0 = Sunday .. 6 = Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  // The local date and time of the host, or the fixed moment a test has set.
  static DateTime Now();
  // From now on Now() returns `moment` (the day of the week is computed from the date).
  static void Fix(const DateTime& moment);
  // Back to the system clock.
  static void UseSystemClock();

 private:
  static std::optional<DateTime> fixed_;
};

// Day of the week (0 = Sunday) of a Gregorian calendar date.
int DayOfWeek(int year, int month, int day);

}  // namespace qv
