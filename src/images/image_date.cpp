#include "images/image_date.h"

#include <cmath>

#include "core/text_utils.h"
#include "ephem/calendar.h"
#include "images/image_numbers.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

constexpr long long kMillisecondsPerDay = 86400000;
constexpr long long kMillisecondsPerHour = 3600000;
constexpr long long kMillisecondsPerMinute = 60000;
constexpr int kMillisecondsPerSecond = 1000;

}  // namespace

ImageDateTime ImageDateOfJulianDate(double jd) {
  // Julian Dates start at noon: the day from midnight, and the milliseconds into it.
  double midnight = std::floor(jd + 0.5);
  long long ms = std::llround((jd + 0.5 - midnight) * static_cast<double>(kMillisecondsPerDay));
  if (ms >= kMillisecondsPerDay) {
    ms -= kMillisecondsPerDay;
    midnight += 1.0;
  }
  // Date adds a small guard, so a midnight comes out as its own day.
  float year, month, day, hour, minutes;
  Date(midnight - 0.5, year, month, day, hour, minutes);
  ImageDateTime result;
  result.Year = TruncToWord(year);
  result.Month = TruncToWord(month);
  result.Day = TruncToWord(day);
  result.Hour = static_cast<Word>(ms / kMillisecondsPerHour);
  result.Min = static_cast<Word>(ms % kMillisecondsPerHour / kMillisecondsPerMinute);
  result.Sec = static_cast<Word>(ms % kMillisecondsPerMinute / kMillisecondsPerSecond);
  result.Msec = static_cast<Word>(ms % kMillisecondsPerSecond);
  return result;
}

double SecondsOf(const ImageDateTime& date) {
  return date.Sec + date.Msec / static_cast<double>(kMillisecondsPerSecond);
}

double ImageJulianDate(const ImageDateTime& date) {
  return JulianDate(date.Year, date.Month, date.Day, date.Hour, date.Min + SecondsOf(date) / 60.0);
}

std::string SecondsText(const ImageDateTime& date) {
  const std::string whole = ZeroPadInt(date.Sec, 2);
  return date.Msec == 0 ? whole : whole + "." + ZeroPadInt(date.Msec, 3);
}

std::optional<SecondsField> ParseSecondsField(const std::string& text) {
  const std::string trimmed = Trim(text);
  // Digits with at most one point: no sign, no exponent, nothing a seconds field cannot hold.
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789.") != std::string::npos ||
      trimmed.find('.') != trimmed.rfind('.') || trimmed == ".") {
    return std::nullopt;
  }
  const Conversion<double> number = ParseReal(trimmed);
  if (!number.ok()) return std::nullopt;
  const long long ms = std::llround(number.value * kMillisecondsPerSecond);
  if (ms < 0 || ms >= 60LL * kMillisecondsPerSecond) return std::nullopt;
  return SecondsField{static_cast<Word>(ms / kMillisecondsPerSecond), static_cast<Word>(ms % kMillisecondsPerSecond)};
}

}  // namespace qv
