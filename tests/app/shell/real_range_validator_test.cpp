// The real range validator of the program's dialogs.
#include "app/shell/real_range_validator.h"

#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "shell_fixture.h"

namespace qv {
namespace {

// The bounds of one validator, a text, and whether IsValid must accept it.
struct ValidCase {
  float min, max;
  const char* text;
  bool valid;
};

// Bounds are inclusive; an empty text, a lone sign, two points or a value past the largest single
// all fail, while a leading plus or a bare leading point passes.
TEST(TRealRangeValidator, AcceptsNumbersWithinTheBoundsAtTheirPrecision) {
  const ValidCase cases[] = {
      {-180, 360, "-180", true},    {-180, 360, "360", true},     {-180, 360, "360.01", false},
      {-180, 360, "-180.5", false}, {-180, 360, "+12.5", true},   {-180, 360, "", false},
      {-180, 360, "1.2.3", false},  {-180, 360, "-", false},      {-180, 360, ".5", true},
      // Typed bounds pass although 0.3 and -89.9 have no exact binary form.
      {0.0f, 0.3f, "0.3", true},    {0.0f, 0.3f, "0.31", false},  {-89.9f, 89.9f, "-89.9", true},
      {-89.9f, 89.9f, "89.9", true}, {-89.9f, 89.9f, "-89.91", false},
      // Beyond the range of a single.
      {0, 1e6f, "999999999999999999999999999999999999999999999999999", false},
  };
  for (const ValidCase& c : cases) {
    EXPECT_EQ(TRealRangeValidator(c.min, c.max).IsValid(c.text), c.valid) << c.min << ".." << c.max << " " << c.text;
  }
}

// IsValidInput filters characters while typing, so exponents and blanks are refused even where
// they could form a number.
TEST(TRealRangeValidator, OnlySignsPointAndDigitsCanBeTyped) {
  const TRealRangeValidator validator(-180, 360);
  EXPECT_TRUE(validator.IsValidInput("-12.5"));
  EXPECT_FALSE(validator.IsValidInput("12e3"));
  EXPECT_FALSE(validator.IsValidInput("1 2"));
}

// ErrorText writes both bounds with one decimal after the fixed message: -1.25 comes out as -1.2,
// and 99999 as 99999.0.
TEST(TRealRangeValidator, TheMessageWritesTheBoundsWithOneDecimal) {
  EXPECT_EQ(TRealRangeValidator(-180, 360).ErrorText(), "\x03Value not in the Range -180.0 to 360.0.");
  EXPECT_EQ(TRealRangeValidator(0, 0.3f).ErrorText(), "\x03Value not in the Range 0.0 to 0.3.");
  EXPECT_EQ(TRealRangeValidator(-1.25f, 99999).ErrorText(), "\x03Value not in the Range -1.2 to 99999.0.");
}

class RealRangeDialogTest : public ShellTest {};

// Enter presses the default OK button; the validator rejects 400, shows its message and keeps the
// dialog open, and after three backspaces erase the text, -10.5 is accepted.
TEST_F(RealRangeDialogTest, AValueOutsideKeepsTheDialogOpen) {
  tui::RecordingApp app;
  tui::Dialog dialog(40, 8, "Observatory");
  auto* line = dialog.Add<tui::InputLine>(tui::Rect(3, 2, 15, 3), 10,
                                          std::make_unique<TRealRangeValidator>(-180.0f, 360.0f));
  dialog.Add<tui::Button>(tui::Rect(3, 4, 13, 6), "O~K~", tui::kCmOK, tui::kButtonDefault);
  line->Select();
  Type("400\r");  // Enter presses OK
  ExpectBox("Value not in the Range -180.0 to 360.0.");
  Later([&] { EXPECT_TRUE(Shows("Observatory")); });
  Key(ExtendedKey(scan::kBackspace));
  Key(ExtendedKey(scan::kBackspace));
  Key(ExtendedKey(scan::kBackspace));
  Type("-10.5\r");
  // The keys are scripted before ExecView runs, and it consumes them in order.
  EXPECT_EQ(app.ExecView(dialog), tui::kCmOK);
  EXPECT_EQ(line->data(), "-10.5");
}

}  // namespace
}  // namespace qv
