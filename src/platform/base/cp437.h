// Code page 437, the character set of every string of the program, and its conversion to
// and from UTF-8, which happens only at the screen (glyphs, typed text) and in text viewers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The symbols of the code page that the program's texts, tables and reports write.
inline constexpr char kAlpha = '\xE0';
inline constexpr char kSigma = '\xE5';
inline constexpr char kMicroSign = '\xE6';
inline constexpr char kTau = '\xE7';
inline constexpr char kDelta = '\xEB';
inline constexpr char kPhi = '\xED';
inline constexpr char kPlusMinus = '\xF1';
inline constexpr char kDegreeSign = '\xF8';
inline constexpr char kSquared = '\xFD';
inline constexpr char kBoxLine = '\xC4';

// The Unicode code point of the glyph that CP437 shows for `c` (0x00..0x1F are the
// graphic symbols ☺ ☻ ♥ ..., 0x7F is ⌂).
char32_t Cp437ToUnicode(unsigned char c);

// The CP437 byte whose glyph is `cp`, or `fallback` where the code page has none.
// Control characters below 0x20 map to themselves (so typed Tab or CR stay what they are).
unsigned char UnicodeToCp437(char32_t cp, unsigned char fallback = '?');

// Every byte as the UTF-8 of its glyph.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 to CP437; bytes that are not valid UTF-8 are taken as CP437 bytes themselves, so a
// file in CP437 passes through unchanged except where it happens to look like UTF-8.
std::string Utf8ToCp437(std::string_view text, unsigned char fallback = '?');

}  // namespace qv
