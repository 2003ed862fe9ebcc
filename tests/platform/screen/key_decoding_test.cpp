/*
 * Checks how SDL key presses become PC keyboard keys. DecodeKeyPress handles keys that produce no
 * text and returns nothing for character keys. Those keys reach KeyOfTypedCharacter through text
 * input instead, which maps a Unicode character to its CP437 byte and scan code.
 */
#include "platform/screen/key_decoding.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace qv {
namespace {

// One table row. The name labels failures, and a character of 0 marks an extended key whose
// meaning lies in scanCode alone.
struct PressCase {
  const char* name;
  SDL_Keycode key;
  std::uint16_t mods;
  std::uint8_t character;
  std::uint8_t scanCode;
};

TEST(KeyDecoding, PressesBecomeThePcKeys) {
  // Shift, Ctrl and Alt move a function key into separate ranges (F3 becomes 0x56 with Shift and
  // 0x6A with Alt). Shift leaves an arrow's code alone, while Ctrl or Alt change it. Alt wins over
  // Ctrl, right Alt with an arrow counts as Alt, and Ctrl+Y gives control character 25.
  const PressCase cases[] = {
      {"Alt+X", SDLK_x, KMOD_LALT, 0, 0x2D},
      {"Alt+F (menu)", SDLK_f, KMOD_LALT, 0, 0x21},
      {"Alt+3", SDLK_3, KMOD_LALT, 0, 0x7A},
      {"Alt+0", SDLK_0, KMOD_LALT, 0, 0x81},
      {"F1", SDLK_F1, KMOD_NONE, 0, 0x3B},
      {"F5", SDLK_F5, KMOD_NONE, 0, 0x3F},
      {"F10", SDLK_F10, KMOD_NONE, 0, 0x44},
      {"Shift+F3", SDLK_F3, KMOD_LSHIFT, 0, 0x56},
      {"Ctrl+F5", SDLK_F5, KMOD_LCTRL, 0, 0x62},
      {"Alt+F3", SDLK_F3, KMOD_LALT, 0, 0x6A},
      {"Ctrl+Alt+F3 counts as Alt", SDLK_F3, KMOD_LALT | KMOD_LCTRL, 0, 0x6A},
      {"Up", SDLK_UP, KMOD_NONE, 0, 0x48},
      {"Down", SDLK_DOWN, KMOD_NONE, 0, 0x50},
      {"Left", SDLK_LEFT, KMOD_NONE, 0, 0x4B},
      {"Right", SDLK_RIGHT, KMOD_NONE, 0, 0x4D},
      {"Shift+Right keeps the scan code", SDLK_RIGHT, KMOD_RSHIFT, 0, 0x4D},
      {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, 0, 0x73},
      {"Home", SDLK_HOME, KMOD_NONE, 0, 0x47},
      {"End", SDLK_END, KMOD_NONE, 0, 0x4F},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, 0, 0x49},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, 0, 0x51},
      {"Ctrl+PgDn", SDLK_PAGEDOWN, KMOD_RCTRL, 0, 0x76},
      {"Ins", SDLK_INSERT, KMOD_NONE, 0, 0x52},
      {"Del", SDLK_DELETE, KMOD_NONE, 0, 0x53},
      {"Enter", SDLK_RETURN, KMOD_NONE, 13, 0x1C},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 13, 0x1C},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, 27, 0x01},
      {"Tab", SDLK_TAB, KMOD_NONE, 9, 0x0F},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, 0, 0x0F},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 8, 0x0E},
      {"Ctrl+Y", SDLK_y, KMOD_LCTRL, 25, 0x15},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, 0, 0x48},
      {"AltGr with an arrow is Alt", SDLK_LEFT, KMOD_RALT, 0, 0x9B},
  };
  for (const PressCase& c : cases) {
    const auto key = DecodeKeyPress(c.key, c.mods);
    // ASSERT stops at the first row that decodes to nothing, since the next lines dereference the
    // result.
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->character, c.character) << c.name;
    EXPECT_EQ(key->scanCode, c.scanCode) << c.name;
  }
}

TEST(KeyDecoding, ShiftStateFollowsTheModifiers) {
  EXPECT_EQ(DecodeKeyPress(SDLK_F3, KMOD_LSHIFT)->shiftState, kShiftLeft);
  // shiftState records which Shift was held and ORs in the other modifier flags.
  EXPECT_EQ(DecodeKeyPress(SDLK_UP, KMOD_RSHIFT | KMOD_LCTRL)->shiftState, kShiftRight | kCtrl);
  EXPECT_EQ(DecodeKeyPress(SDLK_x, KMOD_LALT)->shiftState, kAlt);
}

TEST(KeyDecoding, CharacterKeysAreLeftToTextInput) {
  // Plain, shifted and AltGr'd character keys, lone modifiers and keys the PC lacks.
  EXPECT_FALSE(DecodeKeyPress(SDLK_a, KMOD_NONE));
  EXPECT_FALSE(DecodeKeyPress(SDLK_a, KMOD_LSHIFT));
  EXPECT_FALSE(DecodeKeyPress(SDLK_q, KMOD_RALT));
  // With Num Lock on, a keypad digit produces text and is left to text input, as is AltGr with a
  // letter.
  EXPECT_FALSE(DecodeKeyPress(SDLK_KP_8, KMOD_NUM));
  EXPECT_FALSE(DecodeKeyPress(SDLK_LSHIFT, KMOD_LSHIFT));
  EXPECT_FALSE(DecodeKeyPress(SDLK_PRINTSCREEN, KMOD_NONE));
}

TEST(KeyDecoding, TypedCharactersBecomeCp437Keys) {
  EXPECT_EQ(KeyOfTypedCharacter(U'a', KMOD_NONE), (KeyEvent{'a', 0x1E, 0}));
  EXPECT_EQ(KeyOfTypedCharacter(U'A', KMOD_LSHIFT), (KeyEvent{'A', 0x1E, kShiftLeft}));
  EXPECT_EQ(KeyOfTypedCharacter(U'°', KMOD_NONE), (KeyEvent{0xF8, 0, 0}));
  EXPECT_EQ(KeyOfTypedCharacter(U'ä', KMOD_NONE)->character, 0x84);
  // A character with no CP437 byte, such as the euro sign, yields no key. Bytes above ASCII get
  // scan code 0.
  EXPECT_FALSE(KeyOfTypedCharacter(U'€', KMOD_NONE));
}

}  // namespace
}  // namespace qv
