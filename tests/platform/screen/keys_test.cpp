/*
 * Checks the scan-code table for US keyboard characters and the helpers that build extended keys.
 * Code() puts the scan code in the high byte and the character in the low byte, so
 * CharacterKey(27) is 0x01 << 8 | 0x1B = 0x011B, and extended keys end in 00.
 */
#include "platform/screen/keys.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ScanCodes, CharactersOfTheUsKeyboard) {
  struct Case {
    unsigned char c;
    std::uint8_t scan;
  };
  // Shifted symbols share their key's code, ')' with '0' and '?' with '/'. 0xF8 has no key and
  // gives 0.
  for (const Case& c : {Case{'a', 0x1E}, Case{'A', 0x1E}, Case{'q', 0x10}, Case{'p', 0x19},
                        Case{'z', 0x2C}, Case{'m', 0x32}, Case{'1', 0x02}, Case{'0', 0x0B},
                        Case{')', 0x0B}, Case{'-', 0x0C}, Case{'=', 0x0D}, Case{'/', 0x35},
                        Case{'?', 0x35}, Case{'\\', 0x2B}, Case{' ', 0x39}, Case{27, 0x01},
                        Case{13, 0x1C}, Case{9, 0x0F}, Case{8, 0x0E}, Case{3, 0x2E},
                        Case{0xF8, 0}}) {
    EXPECT_EQ(ScanCodeOfCharacter(c.c), c.scan) << int(c.c);
  }
}

TEST(ScanCodes, ExtendedKeysThatThePartsUse) {
  EXPECT_EQ(AltLetterKey('x').Code(), 0x2D00);  // Alt+X ends the program
  EXPECT_EQ(AltDigitKey(3).Code(), 0x7A00);     // Alt+3 picks window 3
  // Alt+digit codes step by one from digit to digit with 0 after 9, so 3 gives 0x7A and 0 gives
  // 0x81.
  EXPECT_EQ(AltDigitKey(0).Code(), 0x8100);
  EXPECT_EQ(FunctionKey(5).Code(), 0x3F00);
  EXPECT_EQ(FunctionKey(3, kShiftLeft).Code(), 0x5600);
  EXPECT_EQ(FunctionKey(5, kCtrl).Code(), 0x6200);
  EXPECT_EQ(FunctionKey(3, kAlt).Code(), 0x6A00);  // Alt+F3 closes a window
  EXPECT_EQ(FunctionKey(10).Code(), 0x4400);
  EXPECT_EQ(FunctionKey(12, kAlt).Code(), 0x8C00);
  EXPECT_EQ(CharacterKey(27).Code(), 0x011B);
  EXPECT_EQ(CharacterKey('\r').Code(), 0x1C0D);
}

}  // namespace
}  // namespace qv
