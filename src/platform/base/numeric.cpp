/*
 * Implements the program's number rules: rounding and formatting go through the C library, and
 * hand-written parsers report the 1-based position where the text stops being a number.
 * TokenReader splits its stored line at blanks, tabs and line ends. Each Read method looks at the
 * next token without consuming it, and moves past it only when it converts, so a failed read can
 * be retried as another kind.
 */
#include "platform/base/numeric.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qv {

std::int64_t Round(double x) {
  // nearbyint honours the current rounding mode, which is round-to-nearest-even unless
  // somebody changed it; rint with an explicit check keeps us independent of that.
  const int mode = std::fegetround();
  // The rounding mode belongs to the shared floating-point environment, so it is switched only
  // when needed and put back afterwards.
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return static_cast<std::int64_t>(r);
}

std::int64_t Trunc(double x) { return static_cast<std::int64_t>(std::trunc(x)); }

double Frac(double x) { return x - std::trunc(x); }

std::string FormatReal(double x, int width, int decimals) {
  // Wide enough for any double in fixed point with the largest field and decimals allowed.
  char buffer[512];
  // A negative width passes through unchanged, and printf then left-aligns the number.
  decimals = decimals < 0 ? 0 : decimals > 100 ? 100 : decimals;
  if (width > 255) width = 255;
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
  return buffer;
}

std::string FormatInt(std::int64_t value, int width) {
  char buffer[300];
  if (width > 255) width = 255;
  std::snprintf(buffer, sizeof buffer, "%*lld", width, static_cast<long long>(value));
  return buffer;
}

std::string ZeroPadInt(std::int64_t value, int width) {
  char buffer[300];
  if (width > 255) width = 255;
  if (value < 0) {
    // The minus takes one place of the width, so ZeroPadInt(-7, 3) gives "-07"; a width of 0 or 1
    // still prints at least one digit.
    std::snprintf(buffer, sizeof buffer, "-%0*lld", width > 1 ? width - 1 : 1,
                  -static_cast<long long>(value));
  } else {
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
  }
  return buffer;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipLeadingBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

}  // namespace

Conversion<double> ParseReal(std::string_view text) {
  // Only spaces and tabs are skipped in front; anything after the number, trailing blanks
  // included, is an error, so "12 " fails at position 3.
  std::size_t i = SkipLeadingBlanks(text);
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) { ++i; ++mantissaDigits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++mantissaDigits; }
  }
  // Digits may stand on either side of the point ("5." or ".5"), but a sign alone fails at the
  // character after it, so "-" gives 2.
  if (mantissaDigits == 0) return {0.0, static_cast<int>(i) + 1};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size() || !IsDigit(text[i])) return {0.0, static_cast<int>(i) + 1};
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (i < text.size()) return {0.0, static_cast<int>(i) + 1};
  const std::string number(text.substr(start, i - start));
  const double value = std::strtod(number.c_str(), nullptr);
  // A value too large for a double, such as "1e999", fails at its last character, 5.
  if (!std::isfinite(value)) return {0.0, static_cast<int>(i)};
  return {value, 0};
}

Conversion<std::int64_t> ParseInt(std::string_view text) {
  std::size_t i = SkipLeadingBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A sign comes before the $, so "-$FF" reads as -255.
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  std::int64_t value = 0;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (IsDigit(c)) digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    value = value * base + digit;
    ++digits;
    // The magnitude may reach 2^31 only so that -2147483648 can pass; beyond that the conversion
    // stops at the digit that went over.
    if (value > std::numeric_limits<std::int32_t>::max() + std::int64_t{1})
      return {0, static_cast<int>(i) + 1};
  }
  // No digits at all ("", "-", "$"), or a character that is not a digit of the base, ends in
  // failure at that character.
  if (digits == 0 || i < text.size()) return {0, static_cast<int>(i) + 1};
  if (negative) value = -value;
  // After the sign is applied only +2^31 is still out of range, so "2147483648" fails at its last
  // character, 10.
  if (value > std::numeric_limits<std::int32_t>::max()) return {0, static_cast<int>(i)};
  return {value, 0};
}

void TokenReader::SkipBlanks() {
  while (pos_ < line_.size() && (IsBlank(line_[pos_]) || line_[pos_] == '\r' ||
                                 line_[pos_] == '\n'))
    ++pos_;
}

// The skip over blanks is kept in pos_, but pos_ stays at the token's start; `end` is one past its
// last character.
std::string_view TokenReader::NextToken(std::size_t& end) {
  SkipBlanks();
  end = pos_;
  while (end < line_.size() && !IsBlank(line_[end]) && line_[end] != '\r' && line_[end] != '\n')
    ++end;
  return std::string_view(line_).substr(pos_, end - pos_);
}

bool TokenReader::ReadReal(double& value) {
  std::size_t end;
  const std::string_view token = NextToken(end);
  const Conversion<double> c = ParseReal(token);
  // On failure pos_ stays at the token, so the caller can read it again with ReadWord.
  if (token.empty() || !c.ok()) return false;
  value = c.value;
  pos_ = end;
  return true;
}

bool TokenReader::ReadInt(std::int64_t& value) {
  std::size_t end;
  const std::string_view token = NextToken(end);
  const Conversion<std::int64_t> c = ParseInt(token);
  if (token.empty() || !c.ok()) return false;
  value = c.value;
  pos_ = end;
  return true;
}

bool TokenReader::ReadWord(std::string& word) {
  std::size_t end;
  const std::string_view token = NextToken(end);
  if (token.empty()) return false;
  word.assign(token);
  pos_ = end;
  return true;
}

std::string TokenReader::Rest() {
  SkipBlanks();
  return Remainder();
}

// Blanks after the last token are kept and only trailing CR and LF are removed; pos_ moves to the
// end, so AtEnd is true afterwards.
std::string TokenReader::Remainder() {
  std::string rest = line_.substr(pos_);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
  pos_ = line_.size();
  return rest;
}

bool TokenReader::AtEnd() {
  SkipBlanks();
  return pos_ >= line_.size();
}

}  // namespace qv
