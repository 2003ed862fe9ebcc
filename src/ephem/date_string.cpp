#include "ephem/date_string.h"

#include "ephem/leading_zero.h"
#include "platform/base/numeric.h"

namespace qv {

std::string DateString(int year, int month, int day, int hour, int minute, int second) {
  // Day with its fraction, in single precision.
  const float minutes = static_cast<float>(minute) + static_cast<float>(second) / 60.0f;
  const float hours = static_cast<float>(hour) + minutes / 60.0f;
  const float dayWithFraction = static_cast<float>(day) + hours / 24.0f;
  std::string dayText = FormatReal(dayWithFraction, 0, 5);
  LeadingZero(dayText, 8);
  return FormatInt(year) + " " + ZeroPadInt(month, 2) + " " + dayText;
}

}  // namespace qv
