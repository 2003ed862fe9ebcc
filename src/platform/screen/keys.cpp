/*
 * Maps US-keyboard characters to PC scan codes and builds KeyEvents from them. ScanCodeOfCharacter
 * checks the control characters first, then the Ctrl+letter codes, then searches kRows, where a
 * character's position in a row's plain or shifted string plus the row's firstScan gives its code.
 * The other makers build their events on it.
 */
#include "platform/screen/keys.h"

#include <cctype>
#include <string_view>

namespace qv {
namespace {

// Rows of the US keyboard whose scan codes run consecutively.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  // Scan code of the row's first key; each row's plain and shifted strings have the same length,
  // so one index serves both.
  std::uint8_t firstScan;
};

constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

}  // namespace

std::uint8_t ScanCodeOfCharacter(unsigned char c) {
  switch (c) {
    case 27: return scancode::kEsc;
    case 8: return scancode::kBackspace;
    case 127: return scancode::kBackspace;  // Ctrl+Backspace
    case 9: return scancode::kTab;
    case 13: return scancode::kEnter;
    case 10: return scancode::kEnter;       // Ctrl+Enter
    case ' ': return scancode::kSpace;
    default: break;
  }
  // 8, 9, 10 and 13 are caught by the switch above, so Ctrl+H, I, J and M read as Backspace, Tab
  // and Enter; the rest map to their letter, e.g. 3 to the scan code of 'c'.
  if (c >= 1 && c <= 26) return ScanCodeOfLetter(static_cast<char>('a' + c - 1));  // Ctrl+letter
  for (const KeyRow& row : kRows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      if (row.plain[i] == c || row.shifted[i] == c) {
        // 'w' is index 1 in the row starting at 0x10, giving 0x11; 'W' finds the same index in the
        // shifted string.
        return static_cast<std::uint8_t>(row.firstScan + i);
      }
    }
  }
  return 0;
}

std::uint8_t ScanCodeOfLetter(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return 0;
  return ScanCodeOfCharacter(static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(letter))));
}

KeyEvent CharacterKey(unsigned char c, std::uint8_t shiftState) {
  return KeyEvent{c, ScanCodeOfCharacter(c), shiftState};
}

KeyEvent TypedKey(unsigned char c) {
  bool shifted = false;
  // A character found in any shifted string, such as '!' or 'A', gets the left Shift.
  for (const KeyRow& row : kRows) shifted = shifted || row.shifted.find(static_cast<char>(c)) != std::string_view::npos;
  return CharacterKey(c, shifted ? kShiftLeft : 0);
}

KeyEvent ExtendedKey(std::uint8_t scanCode, std::uint8_t shiftState) {
  return KeyEvent{0, scanCode, shiftState};
}

KeyEvent AltLetterKey(char letter) { return KeyEvent{0, ScanCodeOfLetter(letter), kAlt}; }

KeyEvent AltDigitKey(int digit) {
  // Alt+0 follows Alt+9: digit 5 gives kAlt1 + 4, digit 0 gives kAlt1 + 9.
  const int index = digit == 0 ? 9 : digit - 1;
  return KeyEvent{0, static_cast<std::uint8_t>(scancode::kAlt1 + index), kAlt};
}

KeyEvent FunctionKey(int n, std::uint8_t shiftState) {
  std::uint8_t code = 0;
  if (n >= 11) {
    // F11/F12 and their shifted forms come in pairs: plain, Shift, Ctrl, Alt.
    std::uint8_t base = scancode::kF11;
    // Alt wins over Ctrl and Ctrl over Shift; Ctrl+F12 gives 0x89 + 1.
    if (shiftState & kAlt) base = 0x8B;
    else if (shiftState & kCtrl) base = 0x89;
    else if (shiftState & kShiftAny) base = 0x87;
    code = static_cast<std::uint8_t>(base + (n - 11));
  } else {
    std::uint8_t base = scancode::kF1;
    if (shiftState & kAlt) base = scancode::kAltF1;
    else if (shiftState & kCtrl) base = scancode::kCtrlF1;
    else if (shiftState & kShiftAny) base = scancode::kShiftF1;
    // Shift+F3 gives kShiftF1 + 2.
    code = static_cast<std::uint8_t>(base + (n - 1));
  }
  return KeyEvent{0, code, shiftState};
}

}  // namespace qv
