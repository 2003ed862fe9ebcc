// Scan codes of the PC keyboard and the keys the program tells apart by them. An extended key
// arrives as character 0 with one of these scan codes; an ordinary key as its character with
// the scan code of the key that typed it.
#pragma once

#include <cstdint>

#include "platform/screen/events.h"

namespace qv::scancode {

inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kSpace = 0x39;

// F1..F10 and their shifted forms: add n - 1 for Fn.
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kShiftF1 = 0x54;
inline constexpr std::uint8_t kCtrlF1 = 0x5E;
inline constexpr std::uint8_t kAltF1 = 0x68;
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;

inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;

inline constexpr std::uint8_t kCtrlLeft = 0x73;
inline constexpr std::uint8_t kCtrlRight = 0x74;
inline constexpr std::uint8_t kCtrlEnd = 0x75;
inline constexpr std::uint8_t kCtrlPgDn = 0x76;
inline constexpr std::uint8_t kCtrlHome = 0x77;
inline constexpr std::uint8_t kCtrlPgUp = 0x84;
inline constexpr std::uint8_t kCtrlUp = 0x8D;
inline constexpr std::uint8_t kCtrlDown = 0x91;
inline constexpr std::uint8_t kCtrlIns = 0x92;
inline constexpr std::uint8_t kCtrlDel = 0x93;
inline constexpr std::uint8_t kCtrlTab = 0x94;

// Alt+1 .. Alt+9, Alt+0: kAlt1 + n - 1 (Alt+0 is kAlt1 + 9); Alt+'-' and Alt+'='.
inline constexpr std::uint8_t kAlt1 = 0x78;
inline constexpr std::uint8_t kAltMinus = 0x82;
inline constexpr std::uint8_t kAltEqual = 0x83;

inline constexpr std::uint8_t kAltHome = 0x97;
inline constexpr std::uint8_t kAltUp = 0x98;
inline constexpr std::uint8_t kAltPgUp = 0x99;
inline constexpr std::uint8_t kAltLeft = 0x9B;
inline constexpr std::uint8_t kAltRight = 0x9D;
inline constexpr std::uint8_t kAltEnd = 0x9F;
inline constexpr std::uint8_t kAltDown = 0xA0;
inline constexpr std::uint8_t kAltPgDn = 0xA1;
inline constexpr std::uint8_t kAltIns = 0xA2;
inline constexpr std::uint8_t kAltDel = 0xA3;
inline constexpr std::uint8_t kAltTab = 0xA5;

}  // namespace qv::scancode

namespace qv {

// The scan code of the US keyboard key that types the ASCII character `c` (with or without
// Shift; control characters as typed with Ctrl), or 0 for characters no key types directly.
std::uint8_t ScanCodeOfCharacter(unsigned char c);

// The scan code of the letter key 'A'..'Z' / 'a'..'z' (for Alt+letter), 0 for other characters.
std::uint8_t ScanCodeOfLetter(char letter);

// Convenience makers for tests and scripted input.
KeyEvent CharacterKey(unsigned char c, std::uint8_t shiftState = 0);  // 'a', '\r', 27 ...
// The key as typed on the US keyboard: like CharacterKey, with the left Shift held for the
// characters that need it ('A', '!', ':' ...).
KeyEvent TypedKey(unsigned char c);
KeyEvent ExtendedKey(std::uint8_t scanCode, std::uint8_t shiftState = 0);
KeyEvent AltLetterKey(char letter);  // Alt+X: character 0, scan code of X
KeyEvent AltDigitKey(int digit);     // Alt+0 .. Alt+9
KeyEvent FunctionKey(int n, std::uint8_t shiftState = 0);  // F1..F12 with Shift/Ctrl/Alt

}  // namespace qv
