#include "catalogues/sexagesimal.h"

#include <cmath>

#include "platform/base/numeric.h"

namespace qv {

std::string ZeroPad(std::string& s, int width) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

void HMSStrings(double x, int decimals, char& sign, std::string& d, std::string& m,
                std::string& s) {
  // A nudge of 1/9000000 (0.4 ms of time) keeps values such as 0.1 h, stored a hair
  // below their decimal value, from showing as 5 59.99.
  constexpr double kNudge = 1.0 / 9000000.0;
  if (x < 0) {
    x -= kNudge;
    sign = '-';
  } else {
    x += kNudge;
    sign = '+';
  }
  x = std::fabs(x);
  std::int64_t units = Trunc(x);
  const double minutesReal = Frac(x) * 60.0;
  std::int64_t minutes = Trunc(minutesReal);
  const double seconds = Frac(minutesReal) * 60.0;

  std::string secondsText = decimals == 0 ? FormatInt(Trunc(seconds)) : FormatReal(seconds, 0, decimals);
  if (decimals > 0 && std::stod(secondsText) >= 60.0) {
    // Rounding reached a full minute: carry it instead of writing 60.
    secondsText = FormatReal(0.0, 0, decimals);
    if (++minutes == 60) {
      minutes = 0;
      ++units;
    }
  }
  d = FormatInt(units);
  ZeroPad(d, 2);
  m = FormatInt(minutes);
  ZeroPad(m, 2);
  s = secondsText;
  ZeroPad(s, decimals == 0 ? 2 : decimals + 3);
}

}  // namespace qv
