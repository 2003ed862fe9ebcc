#include "images/readers/header_dates.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ephem/calendar.h"
#include "images/image_date.h"
#include "platform/base/numeric.h"
#include "platform/host/clock.h"

namespace qv {

namespace {

// The characters first..first+length-1 (1-based) of s as a whole number 0..65535; false
// when they reach outside s or do not convert.
bool FieldOf(const std::string& s, long first, long length, Word& value) {
  if (first < 1 || first + length - 1 > static_cast<long>(s.size())) return false;
  const Conversion<std::int64_t> number = ParseInt(std::string_view(s).substr(
      static_cast<std::size_t>(first - 1), static_cast<std::size_t>(length)));
  if (!number.ok() || number.value < 0 || number.value > 65535) return false;
  value = static_cast<Word>(number.value);
  return true;
}

bool IsDigitAt(const std::string& s, long position) {
  return position >= 1 && position <= static_cast<long>(s.size()) &&
         std::isdigit(static_cast<unsigned char>(s[static_cast<std::size_t>(position - 1)]));
}

// A year of two digits starting at `first`, or four when the next two are digits as well.
bool YearOf(const std::string& s, long first, Word& year) {
  const bool fourDigits = IsDigitAt(s, first + 2) && IsDigitAt(s, first + 3);
  if (!FieldOf(s, first, fourDigits ? 4 : 2, year)) return false;
  if (year < 100) year = static_cast<Word>(year + 1900);
  return true;
}

}  // namespace

bool ExtractDate(const std::string& s, Word& year, Word& mid, Word& last) {
  Word y = 0, m = 0, l = 0;
  if (const std::size_t slash = s.find('/'); slash != std::string::npos) {
    const long p = static_cast<long>(slash) + 1;
    if (!FieldOf(s, p - 2, 2, l) || !FieldOf(s, p + 1, 2, m) || !YearOf(s, p + 4, y)) return false;
  } else if (const std::size_t dash = s.find('-'); dash != std::string::npos) {
    const long p = static_cast<long>(dash) + 1;
    if (!YearOf(s, p - 4, y) || !FieldOf(s, p + 1, 2, m) || !FieldOf(s, p + 4, 2, l)) return false;
  } else {
    return false;
  }
  year = y;
  mid = m;
  last = l;
  return true;
}

bool ExtractTime(const std::string& s, Word& hour, Word& min, Word& sec) {
  const std::size_t colon = s.find(':');
  if (colon == std::string::npos) return false;
  const long p = static_cast<long>(colon) + 1;
  Word h = 0, m = 0, sc = 0;
  if (!FieldOf(s, p - 2, 2, h) || !FieldOf(s, p + 1, 2, m) || !FieldOf(s, p + 4, 2, sc))
    return false;
  hour = h;
  min = m;
  sec = sc;
  return true;
}

ImageDateTime MidExposure(int year, int month, int day, int hour, double minutes) {
  // Header values come from outside files: an exposure of years (or no number at all) must
  // not carry the date beyond what the calendar routines can hold.
  constexpr double kLongestShift = 1.0e7;  // minutes, about 19 years
  minutes = std::isnan(minutes) ? 0.0 : std::clamp(minutes, -kLongestShift, kLongestShift);
  return ImageDateOfJulianDate(JulianDate(year, month, day, hour, minutes));
}

std::string GetObserver(const std::string& name) {
  // A name from the settings may carry blanks at its end; they are no word.
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  const std::size_t lastBlank = s.rfind(' ');
  if (lastBlank == std::string::npos) return s;
  const std::size_t p = lastBlank + 1;  // 1-based position of the last blank
  std::string initials;
  if (p >= 3) {
    for (std::size_t i = 1; i < p; ++i) {
      const bool startsWord = i == 1 || s[i - 2] == ' ';
      const char next = s[i];  // the character after position i
      const bool nextFits =
          (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next == '.';
      if (startsWord && s[i - 1] != ' ' && nextFits) {
        initials += s[i - 1];
        initials += ". ";
      }
    }
  }
  return initials + s.substr(p);
}

ImageDateTime FileDateToday() {
  const DateTime today = Clock::Now();
  return {static_cast<Word>(today.year), static_cast<Word>(today.month),
          static_cast<Word>(today.day), 0, 0, 0};
}

}  // namespace qv
