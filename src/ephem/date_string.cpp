#include "ephem/date_string.h"

#include <cmath>

#include "ephem/calendar.h"
#include "platform/base/numeric.h"

namespace qv {

std::string DateString(int year, int month, int day, int hour, int minute, double second, int decimals) {
  // The fraction of the day in units of its last decimal.
  const long long unitsPerDay = std::llround(std::pow(10.0, decimals));
  const double dayFraction = ((hour * 60.0 + minute) * 60.0 + second) / 86400.0;
  long long units = std::llround(dayFraction * static_cast<double>(unitsPerDay));
  if (units >= unitsPerDay) {
    // Rounded up to a later midnight: the date of that day.
    const long long days = units / unitsPerDay;
    units %= unitsPerDay;
    float y = 0, m = 0, d = 0, h = 0, min = 0;
    Date(JulianDate(year, month, day, 0, 0) + static_cast<double>(days), y, m, d, h, min);
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
  }
  std::string text = FormatInt(year) + " " + ZeroPadInt(month, 2) + " " + ZeroPadInt(day, 2);
  if (decimals > 0) text += "." + ZeroPadInt(units, decimals);
  return text;
}

}  // namespace qv
