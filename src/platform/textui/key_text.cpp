/*
 * Stateless helpers that map key events and tilde-marked texts to hotkeys and screen widths,
 * reading only their arguments and scan codes from the keys header.
 */
#include "platform/textui/key_text.h"

#include <cctype>

#include "platform/screen/keys.h"

namespace qv::tui {

namespace {

char Upper(unsigned char c) { return static_cast<char>(std::toupper(c)); }

}  // namespace

char HotkeyOf(std::string_view text) {
  const auto tilde = text.find('~');
  // A tilde at the end or a doubled tilde marks no hotkey, and only the first tilde counts.
  // Example: "~L~oad" gives 'L'.
  if (tilde == std::string_view::npos || tilde + 1 >= text.size() || text[tilde + 1] == '~') return 0;
  return Upper(static_cast<unsigned char>(text[tilde + 1]));
}

int DisplayLength(std::string_view text) {
  int length = 0;
  // Example: "~L~oad" takes 4 columns.
  for (char c : text) length += c != '~';
  return length;
}

char AltLetterOf(const KeyEvent& key) {
  if (!key.IsExtended()) return 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (ScanCodeOfLetter(letter) == key.scanCode) return letter;
  }
  return 0;
}

int AltDigitOf(const KeyEvent& key) {
  // kAlt1 gives 1 and kAlt1 + 8 gives 9.
  if (!key.IsExtended() || key.scanCode < scancode::kAlt1 || key.scanCode > scancode::kAlt1 + 8) return 0;
  return key.scanCode - scancode::kAlt1 + 1;
}

bool SameKey(const KeyEvent& pressed, const KeyEvent& shortcut) {
  if (pressed.IsExtended() || shortcut.IsExtended()) {
    return pressed.IsExtended() && shortcut.IsExtended() && pressed.scanCode == shortcut.scanCode;
  }
  return pressed.character == shortcut.character;
}

bool IsHotkey(const KeyEvent& key, char hotkey, bool plainAllowed) {
  if (hotkey == 0) return false;
  if (AltLetterOf(key) == hotkey) return true;
  // Ten codes from Alt+1 on are taken as digits, and the tenth wraps to '0' through the % 10.
  if (key.IsExtended() && key.scanCode >= scancode::kAlt1 && key.scanCode <= scancode::kAlt1 + 9) {
    const int digit = (key.scanCode - scancode::kAlt1 + 1) % 10;
    return hotkey == static_cast<char>('0' + digit);
  }
  // Keys with Alt held never match as plain characters.
  return plainAllowed && !key.IsExtended() && (key.shiftState & kAlt) == 0 && Upper(key.character) == hotkey;
}

bool IsEnter(const KeyEvent& key) { return key.character == '\r'; }
bool IsEsc(const KeyEvent& key) { return key.character == 27; }
bool HasShift(const KeyEvent& key) { return (key.shiftState & kShiftAny) != 0; }
bool IsTab(const KeyEvent& key) { return key.character == '\t' && !HasShift(key); }
bool IsShiftTab(const KeyEvent& key) {
  // Shift+Tab counts whether it arrives with no character or as a Tab character with Shift held.
  return key.scanCode == scancode::kTab && (key.character == 0 || (key.character == '\t' && HasShift(key)));
}
bool IsExtendedKey(const KeyEvent& key, std::uint8_t scanCode) {
  return key.IsExtended() && key.scanCode == scanCode;
}
bool IsPrintable(const KeyEvent& key) {
  // Control codes, DEL and keys with Alt or Ctrl held are not typed into text.
  return key.character >= 32 && key.character != 127 && (key.shiftState & (kAlt | kCtrl)) == 0;
}

}  // namespace qv::tui
