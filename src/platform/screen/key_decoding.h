// Turns the host's key presses (SDL key code + modifiers) into the keys of the PC keyboard.
// Keys that type a character without Ctrl or Alt are left to the host's text input (so the
// user's keyboard layout decides the character); everything else is decoded here.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "platform/screen/events.h"

namespace qv {

// The shift state (ShiftBits) of SDL modifiers. The right Alt key counts as AltGr for typing
// and as Alt only for keys that type nothing (function keys, cursor keys ...).
std::uint8_t ShiftStateOf(std::uint16_t sdlModifiers);

// The PC key of a key press, or nothing when the press types a character that arrives as text
// (see KeyOfTypedCharacter) or is a lone modifier or a key the PC keyboard lacks.
std::optional<KeyEvent> DecodeKeyPress(SDL_Keycode key, std::uint16_t sdlModifiers);

// The PC key of a character from the host's text input (a Unicode code point), or nothing when
// CP437 has no such character.
std::optional<KeyEvent> KeyOfTypedCharacter(char32_t codePoint, std::uint16_t sdlModifiers);

}  // namespace qv
