#include "images/params/mid_exposure_time.h"

#include <cmath>
#include <cstdlib>

#include "ephem/calendar.h"
#include "images/image_date.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// Times are taken 0.2 s later than written before they are converted (seconds).
constexpr double kConversionGuard = 0.2;

// The time of day of a Julian Date, the minutes' fraction giving the seconds.
ClockTime TimeOfDay(double jd) {
  float year, month, day, hour, minutes;
  Date(jd, year, month, day, hour, minutes);
  ClockTime t;
  t.hour = static_cast<int>(Trunc(hour));
  t.min = static_cast<int>(Trunc(minutes));
  t.sec = static_cast<int>(Trunc(Frac(minutes) * 60.0));
  return t;
}

// The number in columns [first, last) of an entry, leading blanks skipped.
std::optional<long> EntryNumber(const std::string& entry, std::size_t first, std::size_t last) {
  if (entry.size() < last) return std::nullopt;
  const Conversion<std::int64_t> number = ParseInt(entry.substr(first, last - first));
  if (!number.ok()) return std::nullopt;
  return static_cast<long>(number.value);
}

}  // namespace

ClockTime ProposedSeriesStart(const ParamType& param, float TimeZone) {
  const ImageDateTime& d = param.Date;
  const double hour = d.Hour - static_cast<double>(Trunc(TimeZone));
  const double minutes = d.Min - static_cast<double>(Round(Frac(TimeZone) * 60.0));
  const double seconds = SecondsOf(d) - param.ExpTime / 2.0 + kConversionGuard;
  return TimeOfDay(JulianDate(d.Year, d.Month, d.Day, hour, minutes + seconds / 60.0));
}

ClockTime StartInUT(const ImageDateTime& date, double h, double m, double s, float TimeZone) {
  const double hour = h + static_cast<double>(Trunc(TimeZone));
  const double minutes = m + static_cast<double>(Round(Frac(TimeZone) * 60.0));
  return TimeOfDay(JulianDate(date.Year, date.Month, date.Day, hour, minutes + (s + kConversionGuard) / 60.0));
}

ClockTime NextStart(const ImageDateTime& date, double h, double m, double s, double exposure) {
  return TimeOfDay(JulianDate(date.Year, date.Month, date.Day, h, m + (s + exposure + kConversionGuard) / 60.0));
}

std::string ExposureEntry(ClockTime utStart, double exposure) {
  return " " + ZeroPadInt(utStart.hour, 2) + ":" + ZeroPadInt(utStart.min, 2) + ":" + ZeroPadInt(utStart.sec, 2) +
         " - " + FormatReal(exposure, 4, 0) + "s";
}

std::optional<MidExposure> MeanMidExposure(const std::vector<std::string>& entries) {
  double weightedHours = 0.0;  // sum of exposure x mid-point (seconds x hours)
  long exposureSum = 0;        // seconds
  for (const std::string& entry : entries) {
    const auto hh = EntryNumber(entry, 1, 3);
    const auto mm = EntryNumber(entry, 4, 6);
    const auto ss = EntryNumber(entry, 7, 9);
    // The exposure runs from column 13 to the closing "s".
    const auto e = entry.size() > 13 ? EntryNumber(entry, 12, entry.size() - 1) : std::nullopt;
    if (!hh || !mm || !ss || !e) return std::nullopt;
    // Mid-point of the exposure (hours).
    const double t = *hh + (*mm + (*ss + *e / 2.0) / 60.0) / 60.0;
    weightedHours += static_cast<double>(*e) * t;
    exposureSum += *e;
  }
  if (exposureSum == 0) return std::nullopt;
  // The mean mid-point in milliseconds of the day, on the hours as written.
  constexpr long long kMsPerHour = 3600000;
  const long long ms = std::llround(weightedHours / static_cast<double>(exposureSum) * kMsPerHour);
  MidExposure result;
  result.time.hour = static_cast<int>(ms / kMsPerHour % 24);
  result.time.min = static_cast<int>(ms % kMsPerHour / 60000);
  result.time.sec = static_cast<int>(ms % 60000 / 1000);
  result.time.msec = static_cast<int>(ms % 1000);
  result.exposureSum = exposureSum;
  return result;
}

bool ExposureSumDiffers(long exposureSum, float headerExpTime) {
  return headerExpTime > 0.0f && std::fabs(static_cast<double>(exposureSum) - headerExpTime) >= 1.0;
}

}  // namespace qv
