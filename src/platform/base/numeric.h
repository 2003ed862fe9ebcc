// Number semantics shared by the whole program: rounding, truncation, integer division,
// fixed-width formatting and text-to-number conversion that reports where it failed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

// Nearest integer; a half goes to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
std::int64_t Round(double x);

// Integer part, cut toward zero (Trunc(-2.7) = -2).
std::int64_t Trunc(double x);

// Fractional part with the sign of x: x - Trunc(x).
double Frac(double x);

// Integer division and remainder cut toward zero, as C++ does; named so that code ported
// from formulas that say "div" and "mod" reads the same.
constexpr std::int64_t Div(std::int64_t a, std::int64_t b) { return a / b; }
constexpr std::int64_t Mod(std::int64_t a, std::int64_t b) { return a % b; }

// x rounded to `decimals` places (0 or more), right-aligned in `width` characters; a number
// that does not fit takes as many characters as it needs.
std::string FormatReal(double x, int width, int decimals);

// An integer right-aligned in `width` characters (wider when it does not fit).
std::string FormatInt(std::int64_t value, int width = 0);

// An integer with leading zeros to `width` digits ("7" -> "07"); a minus sign stays in front.
std::string ZeroPadInt(std::int64_t value, int width);

// Result of a text-to-number conversion. `errorPos` is 0 on success, otherwise the 1-based
// position of the first character the conversion rejects ("12a" -> 3, "1.2.3" -> 4,
// "" -> 1). `value` is 0 when the conversion fails.
template <typename T>
struct Conversion {
  T value = 0;
  int errorPos = 0;
  bool ok() const { return errorPos == 0; }
};

// A real: optional blanks, sign, digits with at most one decimal point, optional exponent.
Conversion<double> ParseReal(std::string_view text);

// An integer: optional blanks, sign, decimal digits (or $ and hexadecimal digits);
// a value outside the 32-bit range is rejected at its last character.
Conversion<std::int64_t> ParseInt(std::string_view text);

// Reads blank-separated numbers and words from one line, the way settings, element and
// index files are read: blanks and tabs separate tokens; a token that is not a number
// makes the read fail and leaves the reader at that token.
class TokenReader {
 public:
  // The reader keeps its own copy of the line, so it may be given a temporary.
  explicit TokenReader(std::string line) : line_(std::move(line)) {}

  bool ReadReal(double& value);
  bool ReadInt(std::int64_t& value);
  bool ReadWord(std::string& word);
  // Everything from the next non-blank character to the end of the line.
  std::string Rest();
  // Everything after the last token read, blanks included, to the end of the line (a line
  // end left out), for a text field that follows the numbers after one separator.
  std::string Remainder();
  bool AtEnd();

 private:
  std::string_view NextToken(std::size_t& end);
  void SkipBlanks();
  std::string line_;
  std::size_t pos_ = 0;
};

}  // namespace qv
