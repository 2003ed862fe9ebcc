/*
 * Turns an SDL key press into a PC KeyEvent through a fixed order of decoders. DecodeKeyPress
 * first rewrites keypad keys as cursor keys when Num Lock is off. It then tries, taking the first
 * that answers, the function keys, the kSpecialKeys table, the control keys (Enter, Esc,
 * Backspace, Tab), and last the Alt or Ctrl chords with a character key. ShiftStateOf sets kAlt
 * only for the left Alt; the right Alt is added in shiftWithAltGr, which every decoder but the
 * last receives, so right Alt with a character key is left for AltGr typing. Plain characters come
 * back as nothing and arrive through KeyOfTypedCharacter instead.
 */
#include "platform/screen/key_decoding.h"

#include "platform/base/cp437.h"
#include "platform/screen/keys.h"

namespace qv {
namespace {

// Scan codes of the keys that type nothing, plain and with Shift, Ctrl and Alt (0: none).
struct SpecialKey {
  SDL_Keycode key;
  std::uint8_t plainChar;  // character of the plain key (Enter 13, Esc 27 ...), 0 if extended
  std::uint8_t scan;
  // ctrlScan and altScan replace scan when Ctrl or Alt is held; Shift leaves scan unchanged.
  std::uint8_t ctrlScan;
  std::uint8_t altScan;
};

// Every entry has plainChar 0, so each of these keys arrives as an extended key whatever the
// modifiers.
constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_HOME, 0, scancode::kHome, scancode::kCtrlHome, scancode::kAltHome},
    {SDLK_UP, 0, scancode::kUp, scancode::kCtrlUp, scancode::kAltUp},
    {SDLK_PAGEUP, 0, scancode::kPgUp, scancode::kCtrlPgUp, scancode::kAltPgUp},
    {SDLK_LEFT, 0, scancode::kLeft, scancode::kCtrlLeft, scancode::kAltLeft},
    {SDLK_RIGHT, 0, scancode::kRight, scancode::kCtrlRight, scancode::kAltRight},
    {SDLK_END, 0, scancode::kEnd, scancode::kCtrlEnd, scancode::kAltEnd},
    {SDLK_DOWN, 0, scancode::kDown, scancode::kCtrlDown, scancode::kAltDown},
    {SDLK_PAGEDOWN, 0, scancode::kPgDn, scancode::kCtrlPgDn, scancode::kAltPgDn},
    {SDLK_INSERT, 0, scancode::kIns, scancode::kCtrlIns, scancode::kAltIns},
    {SDLK_DELETE, 0, scancode::kDel, scancode::kCtrlDel, scancode::kAltDel},
};

// The keypad without Num Lock gives the cursor keys.
SDL_Keycode KeypadAsCursorKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_7: return SDLK_HOME;
    case SDLK_KP_8: return SDLK_UP;
    case SDLK_KP_9: return SDLK_PAGEUP;
    case SDLK_KP_4: return SDLK_LEFT;
    case SDLK_KP_6: return SDLK_RIGHT;
    case SDLK_KP_1: return SDLK_END;
    case SDLK_KP_2: return SDLK_DOWN;
    case SDLK_KP_3: return SDLK_PAGEDOWN;
    case SDLK_KP_0: return SDLK_INSERT;
    case SDLK_KP_PERIOD: return SDLK_DELETE;
    default: return key;
  }
}

KeyEvent Make(std::uint8_t character, std::uint8_t scanCode, std::uint8_t shift) {
  return KeyEvent{character, scanCode, shift};
}

std::optional<KeyEvent> DecodeFunctionKey(SDL_Keycode key, std::uint8_t shift) {
  // The range test takes F1..F10 as consecutive SDL key codes, so F3 gives 3; F11 and F12 are
  // matched one by one.
  if (key >= SDLK_F1 && key <= SDLK_F10) return FunctionKey(key - SDLK_F1 + 1, shift);
  if (key == SDLK_F11) return FunctionKey(11, shift);
  if (key == SDLK_F12) return FunctionKey(12, shift);
  return std::nullopt;
}

std::optional<KeyEvent> DecodeControlKey(SDL_Keycode key, std::uint8_t shift) {
  const bool alt = shift & kAlt;
  const bool ctrl = shift & kCtrl;
  const bool shifted = shift & kShiftAny;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Alt+Enter is an extended key (character 0); Ctrl+Enter types 10 and plain Enter 13, all
      // with the Enter scan code.
      if (alt) return Make(0, scancode::kEnter, shift);
      return Make(ctrl ? 10 : 13, scancode::kEnter, shift);
    case SDLK_ESCAPE: return Make(alt ? 0 : 27, scancode::kEsc, shift);
    case SDLK_BACKSPACE:
      if (alt) return Make(0, scancode::kBackspace, shift);
      return Make(ctrl ? 127 : 8, scancode::kBackspace, shift);
    case SDLK_TAB:
      // Alt wins over Ctrl; Shift+Tab keeps kTab but with character 0, so it reads as an extended
      // key.
      if (alt) return Make(0, scancode::kAltTab, shift);
      if (ctrl) return Make(0, scancode::kCtrlTab, shift);
      return Make(shifted ? 0 : 9, scancode::kTab, shift);
    default: return std::nullopt;
  }
}

// Alt or Ctrl with a key that types a character: Alt+letter and Alt+digit are extended keys,
// Ctrl+letter the control characters 1..26.
std::optional<KeyEvent> DecodeChordWithCharacterKey(SDL_Keycode key, std::uint8_t shift) {
  // Only key codes 32..126 stand for an ASCII character; SDL gives a printable key the code of its
  // unshifted character, so Shift+'1' still arrives here as '1'.
  if (key < 32 || key > 126) return std::nullopt;
  const auto c = static_cast<unsigned char>(key);
  if (shift & kAlt) {
    // Alt+'3' gives kAlt1 + 2; Alt+'0' follows Alt+'9' at kAlt1 + 9.
    if (c >= '1' && c <= '9') return Make(0, static_cast<std::uint8_t>(scancode::kAlt1 + (c - '1')), shift);
    if (c == '0') return Make(0, static_cast<std::uint8_t>(scancode::kAlt1 + 9), shift);
    if (c == '-') return Make(0, scancode::kAltMinus, shift);
    if (c == '=') return Make(0, scancode::kAltEqual, shift);
    // Alt+Space keeps its space character instead of becoming an extended key.
    if (c == ' ') return Make(' ', scancode::kSpace, shift);
    const std::uint8_t code = ScanCodeOfCharacter(c);
    // A character no US key types gives no event at all.
    if (code == 0) return std::nullopt;
    return Make(0, code, shift);
  }
  if (shift & kCtrl) {
    // Ctrl+'c' gives character 3 with the scan code of C; Ctrl with a non-letter gives nothing.
    if (c >= 'a' && c <= 'z') return Make(static_cast<std::uint8_t>(c - 'a' + 1), ScanCodeOfCharacter(c), shift);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Either Ctrl counts, but only the left Alt; DecodeKeyPress adds the right Alt itself where it
// acts as Alt.
std::uint8_t ShiftStateOf(std::uint16_t mods) {
  std::uint8_t state = 0;
  if (mods & KMOD_LSHIFT) state |= kShiftLeft;
  if (mods & KMOD_RSHIFT) state |= kShiftRight;
  if (mods & KMOD_CTRL) state |= kCtrl;
  if (mods & KMOD_LALT) state |= kAlt;
  return state;
}

std::optional<KeyEvent> DecodeKeyPress(SDL_Keycode key, std::uint16_t mods) {
  std::uint8_t shift = ShiftStateOf(mods);
  const std::uint8_t shiftWithAltGr = (mods & KMOD_RALT) ? static_cast<std::uint8_t>(shift | kAlt) : shift;
  // With Num Lock off the keypad digits become cursor keys before any decoder sees them.
  if (!(mods & KMOD_NUM)) key = KeypadAsCursorKey(key);

  if (auto f = DecodeFunctionKey(key, shiftWithAltGr)) return f;
  for (const SpecialKey& special : kSpecialKeys) {
    if (special.key != key) continue;
    std::uint8_t code = special.scan;
    // Alt wins over Ctrl; Shift does not change the scan code but stays in the event's shift
    // state.
    if (shiftWithAltGr & kAlt) code = special.altScan;
    else if (shiftWithAltGr & kCtrl) code = special.ctrlScan;
    return Make(special.plainChar, code, shiftWithAltGr);
  }
  if (auto control = DecodeControlKey(key, shiftWithAltGr)) return control;
  // Chords get the plain shift state, so right Alt with a character key falls through to nothing
  // and is left to text input.
  return DecodeChordWithCharacterKey(key, shift);
}

std::optional<KeyEvent> KeyOfTypedCharacter(char32_t codePoint, std::uint16_t mods) {
  const unsigned char c = UnicodeToCp437(codePoint, 0);
  // A result of 0 or below 32 gives nothing; control characters come through DecodeKeyPress
  // instead.
  if (c == 0 || c < 32) return std::nullopt;
  return KeyEvent{c, ScanCodeOfCharacter(c), ShiftStateOf(mods)};
}

}  // namespace qv
