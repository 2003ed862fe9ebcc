/*
 * Checks the helpers that read menu-style labels and key events. A letter between two tildes marks
 * a hotkey and is dropped from the shown length. Alt keys yield their letter or digit. Shortcuts
 * match extended keys by scan code and other keys by character. The named-key tests tell Enter,
 * Esc, Tab and Shift+Tab apart.
 */
#include "platform/textui/key_text.h"

#include <gtest/gtest.h>

#include "platform/screen/keys.h"

namespace qv::tui {
namespace {

TEST(KeyText, HotkeyIsTheUpperCaseLetterBetweenTildes) {
  EXPECT_EQ(HotkeyOf("~L~oad Image..."), 'L');
  // The marked letter comes back upper-cased, so the lower-case 'i' gives 'I'.
  EXPECT_EQ(HotkeyOf("D~i~scard"), 'I');
  EXPECT_EQ(HotkeyOf("O~K~"), 'K');
  EXPECT_EQ(HotkeyOf("Cancel"), 0);
  // A single tilde with no closing one marks no hotkey.
  EXPECT_EQ(HotkeyOf("broken~"), 0);
}

TEST(KeyText, DisplayLengthLeavesOutTheMarks) {
  EXPECT_EQ(DisplayLength("~F~ile"), 4);
  // Twelve characters less the two tildes leave 10, since every character between the marks still
  // counts.
  EXPECT_EQ(DisplayLength("~Alt+X~ Exit"), 10);
  EXPECT_EQ(DisplayLength(""), 0);
}

TEST(KeyText, AltLetterAndDigit) {
  EXPECT_EQ(AltLetterOf(AltLetterKey('x')), 'X');
  EXPECT_EQ(AltLetterOf(CharacterKey('x')), 0);
  EXPECT_EQ(AltLetterOf(FunctionKey(5)), 0);
  EXPECT_EQ(AltDigitOf(AltDigitKey(2)), 2);
  EXPECT_EQ(AltDigitOf(AltDigitKey(9)), 9);
  // Alt+0 and a key with no Alt digit both give 0, so the result alone doesn't tell them apart.
  EXPECT_EQ(AltDigitOf(AltDigitKey(0)), 0);
  EXPECT_EQ(AltDigitOf(CharacterKey('2')), 0);
}

TEST(KeyText, ShortcutsCompareExtendedKeysByScanCodeAndOthersByCharacter) {
  EXPECT_TRUE(SameKey(FunctionKey(5), FunctionKey(5)));
  EXPECT_FALSE(SameKey(FunctionKey(5), FunctionKey(5, kCtrl)));  // Ctrl+F5 has its own scan code
  EXPECT_FALSE(SameKey(FunctionKey(3), FunctionKey(3, kShiftLeft)));
  EXPECT_TRUE(SameKey(AltLetterKey('L'), AltLetterKey('l')));
  EXPECT_FALSE(SameKey(CharacterKey('l'), AltLetterKey('L')));
  EXPECT_TRUE(SameKey(CharacterKey('\r'), CharacterKey('\r')));
}

TEST(KeyText, HotkeysTakeAltAlwaysAndThePlainLetterOnlyWhenAllowed) {
  EXPECT_TRUE(IsHotkey(AltLetterKey('K'), 'K', false));
  EXPECT_TRUE(IsHotkey(CharacterKey('k'), 'K', true));
  EXPECT_TRUE(IsHotkey(TypedKey('K'), 'K', true));
  EXPECT_FALSE(IsHotkey(CharacterKey('k'), 'K', false));
  EXPECT_TRUE(IsHotkey(AltDigitKey(4), '4', false));
  EXPECT_FALSE(IsHotkey(CharacterKey('k'), 0, true));
}

TEST(KeyText, NamedKeys) {
  EXPECT_TRUE(IsEnter(CharacterKey('\r')));
  EXPECT_TRUE(IsEsc(CharacterKey(27)));
  EXPECT_TRUE(IsTab(CharacterKey('\t')));
  EXPECT_TRUE(IsShiftTab(ExtendedKey(scancode::kTab, kShiftLeft)));
  EXPECT_FALSE(IsTab(ExtendedKey(scancode::kTab, kShiftLeft)));
  EXPECT_TRUE(IsPrintable(CharacterKey('a')));
  EXPECT_TRUE(IsPrintable(CharacterKey(248)));  // degree sign
  EXPECT_FALSE(IsPrintable(CharacterKey(8)));
}

}  // namespace
}  // namespace qv::tui
