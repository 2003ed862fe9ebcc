#include "catalogues/import/catalogue_line_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogues/ucac4_records.h"

namespace qv::import {

namespace {

constexpr std::size_t kDesignationColumns = 16;
constexpr int kRaSecondDecimals = 5;
constexpr int kDecSecondDecimals = 4;
constexpr int kPmRaDecimals = 7;
constexpr int kPmDeDecimals = 6;
constexpr int kMagnitudeDecimals = 3;
constexpr const char* kBase36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::int64_t Power10(int n) { return n == 0 ? 1 : 10 * Power10(n - 1); }

// x in units of 10^-decimals, rounded to the nearest (halves to the even neighbour).
std::int64_t Units(double x, int decimals) {
  return static_cast<std::int64_t>(std::nearbyint(x * static_cast<double>(Power10(decimals))));
}

// The decimal digits of value, with leading zeros to `width` (at most 20) digits.
void AppendDigits(std::string& out, std::uint64_t value, int width) {
  char digits[20];
  char* start = digits + sizeof digits;
  do {
    *--start = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (start > digits && digits + sizeof digits - start < width) *--start = '0';
  out.append(start, digits + sizeof digits);
}

// A fixed-point number from its units: sign, integer part, point and `decimals` digits.
void AppendFixed(std::string& out, std::int64_t units, int decimals) {
  if (units < 0) out += '-';
  const std::uint64_t size = static_cast<std::uint64_t>(units < 0 ? -units : units);
  const std::uint64_t scale = static_cast<std::uint64_t>(Power10(decimals));
  AppendDigits(out, size / scale, 1);
  out += '.';
  AppendDigits(out, size % scale, decimals);
}

// Degrees, hours or the like in sexagesimal form "dd mm ss.s...", from units of the seconds.
void AppendSexagesimal(std::string& out, std::int64_t units, int decimals) {
  const std::int64_t perSecond = Power10(decimals);
  const std::int64_t seconds = units % (60 * perSecond);
  const std::int64_t minutes = units / (60 * perSecond) % 60;
  const std::int64_t whole = units / (3600 * perSecond);
  AppendDigits(out, static_cast<std::uint64_t>(whole), 2);
  out += ' ';
  AppendDigits(out, static_cast<std::uint64_t>(minutes), 2);
  out += ' ';
  AppendDigits(out, static_cast<std::uint64_t>(seconds / perSecond), 2);
  out += '.';
  AppendDigits(out, static_cast<std::uint64_t>(seconds % perSecond), decimals);
}

bool FitsAsWritten(double value, int decimals) {
  const std::int64_t limit = Units(kLargestCatalogueValue, decimals);
  const double scaled = value * static_cast<double>(Power10(decimals));
  return std::isfinite(scaled) && std::fabs(scaled) < 1e15 &&
         std::llabs(Units(value, decimals)) <= limit;
}

}  // namespace

std::string GaiaDesignation(std::uint64_t sourceId) {
  std::string reversed;
  do {
    reversed += kBase36Digits[sourceId % 36];
    sourceId /= 36;
  } while (sourceId > 0);
  return {reversed.rbegin(), reversed.rend()};
}

std::optional<std::uint64_t> GaiaSourceId(std::string_view designation) {
  if (designation.empty() || designation.size() > kMaxDesignationLength) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : designation) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const char* digit = std::find(kBase36Digits, kBase36Digits + 36, upper);
    if (digit == kBase36Digits + 36) return std::nullopt;
    const auto digitValue = static_cast<std::uint64_t>(digit - kBase36Digits);
    if (value > (UINT64_MAX - digitValue) / 36) return std::nullopt;  // beyond 64 bits
    value = value * 36 + digitValue;
  }
  // No source has the id 0: a row or a name with it is damaged.
  if (value == 0) return std::nullopt;
  return value;
}

std::optional<std::string> Ucac4Designation(std::string_view number) {
  const std::size_t dash = number.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 3 || number.size() - dash - 1 == 0 ||
      number.size() - dash - 1 > 6) {
    return std::nullopt;
  }
  int zone = 0, running = 0;
  for (std::size_t i = 0; i < number.size(); ++i) {
    if (i == dash) continue;
    if (!(number[i] >= '0' && number[i] <= '9')) return std::nullopt;
    int& value = i < dash ? zone : running;
    value = value * 10 + (number[i] - '0');
  }
  // Zones run from 1 at the south pole to 900 at the north pole; stars count from 1.
  if (zone < 1 || zone > kUcac4Zones || running < 1) return std::nullopt;
  return "U4 " + std::string(number);
}

bool MotionFits(const CataloguePlace& place) {
  return place.hasMotion && FitsAsWritten(place.pmRa, kPmRaDecimals) &&
         FitsAsWritten(place.pmDe, kPmDeDecimals);
}

void AppendCatalogueLine(std::string& out, std::string_view designation,
                         const CataloguePlace& place, double magnitude) {
  const std::size_t start = out.size();
  out.append(designation.substr(0, kMaxDesignationLength));
  out.append(kDesignationColumns - (out.size() - start), ' ');

  // Right ascension in units of the last decimal of its seconds, within one day.
  const std::int64_t day = 24 * 3600 * Power10(kRaSecondDecimals);
  std::int64_t ra = Units(place.ra / 15.0 * 3600.0, kRaSecondDecimals) % day;
  if (ra < 0) ra += day;
  AppendSexagesimal(out, ra, kRaSecondDecimals);

  const std::int64_t dec = Units(std::fabs(place.dec) * 3600.0, kDecSecondDecimals);
  out += place.dec < 0.0 && dec > 0 ? " -" : " +";
  AppendSexagesimal(out, dec, kDecSecondDecimals);

  if (MotionFits(place)) {
    out += ' ';
    AppendFixed(out, Units(place.pmRa, kPmRaDecimals), kPmRaDecimals);
    out += ' ';
    AppendFixed(out, Units(place.pmDe, kPmDeDecimals), kPmDeDecimals);
  }
  out += ' ';
  const double clipped = std::clamp(magnitude, -kLargestCatalogueValue, kLargestCatalogueValue);
  AppendFixed(out, Units(clipped, kMagnitudeDecimals), kMagnitudeDecimals);
}

}  // namespace qv::import
