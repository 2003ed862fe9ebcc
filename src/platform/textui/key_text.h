// Pure helpers for keys and the texts that name them: the hotkey marked between two tildes
// ("~L~oad Image..." has the hotkey L), the length a marked text takes on the screen, the
// letter of an Alt+letter key, and whether two keys are the same shortcut. No screen needed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/events.h"

namespace qv::tui {

// The hotkey of a text, upper case: the character after the first "~", or 0 when the text
// marks none.
char HotkeyOf(std::string_view text);

// Columns the text takes when shown: its length without the "~" marks.
int DisplayLength(std::string_view text);

// The upper-case letter of an Alt+letter key, or 0 for any other key.
char AltLetterOf(const KeyEvent& key);

// The digit 1..9 of Alt+1 .. Alt+9, or 0 for any other key.
int AltDigitOf(const KeyEvent& key);

// Whether a key pressed is the shortcut `shortcut`: extended keys (function keys, Alt+letter,
// cursor keys) compare by scan code, character keys by character.
bool SameKey(const KeyEvent& pressed, const KeyEvent& shortcut);

// Whether the key is the hotkey `hotkey` (upper case): Alt+the letter always; the plain
// character (either case) only when `plainAllowed`.
bool IsHotkey(const KeyEvent& key, char hotkey, bool plainAllowed);

// Named keys of the PC keyboard, as the framework tests them.
bool IsEnter(const KeyEvent& key);
bool IsEsc(const KeyEvent& key);
bool IsTab(const KeyEvent& key);
bool IsShiftTab(const KeyEvent& key);
bool IsExtendedKey(const KeyEvent& key, std::uint8_t scanCode);
bool HasShift(const KeyEvent& key);
bool IsPrintable(const KeyEvent& key);

}  // namespace qv::tui
