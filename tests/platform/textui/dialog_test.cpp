// Dialogs and their controls, driven as a person would: keys, clicks, and the rows shown.
#include "platform/textui/dialog.h"

#include "platform/base/numeric.h"

#include "platform/textui/button.h"
#include "platform/textui/cluster.h"
#include "platform/textui/input_line.h"
#include "platform/textui/label.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/list_box.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"
#include "tui_fixture.h"

namespace qv::tui {
namespace {

class DialogTest : public TuiTest {
 protected:
  RecordingApp app;
};

// A dialog like the program's: a labelled integer field, radio buttons, check boxes, OK and
// Cancel.
struct SampleDialog {
  SampleDialog() : dialog(40, 14, "Sample") {
    // Each label goes in just before its line, so the line lies on top of the label's blanks.
    hours = AddLabelledInput(dialog, Rect(2, 2, 16, 3), "~R~.A.:       h", Rect(11, 2, 15, 3), 2,
                             std::make_unique<RangeValidator>(0, 23), "");
    name = AddLabelledInput(dialog, Rect(2, 4, 10, 5), "~N~ame:", Rect(11, 4, 21, 5), 20, nullptr, "");
    band = dialog.Add<RadioButtons>(Rect(3, 6, 20, 9), std::vector<std::string>{"~B~ Blue", "~V~ Visual", "~R~ Red"});
    options = dialog.Add<CheckBoxes>(Rect(21, 6, 38, 8), std::vector<std::string>{"~U~pside Down", "Sound On"});
    dialog.Add<Button>(Rect(7, 11, 17, 13), "O~K~", kCmOK, kButtonDefault);
    dialog.Add<Button>(Rect(18, 11, 28, 13), "Cancel", kCmCancel);
    hours->SetData("12");
    band->SetValue(1);
    hours->Select();
  }
  Dialog dialog;
  InputLine* hours;
  InputLine* name;
  RadioButtons* band;
  CheckBoxes* options;
};

TEST_F(DialogTest, DialogIsCentredOnTheDesktopAndShowsItsControls) {
  SampleDialog d;
  Later([&] {
    const int top = RowOf("Sample");
    EXPECT_EQ(top, 1 + (23 - 14) / 2);
    EXPECT_EQ(ColumnOf(top, "╔"), 20);
    EXPECT_TRUE(Shows(" R.A.:    12 h")) << Row(top + 2);
    EXPECT_TRUE(Shows("(•) V Visual"));
    EXPECT_TRUE(Shows("[ ] Upside Down"));
    // The cursor stands in the focused input line, after its text.
    EXPECT_EQ(screen.cursorShape(), CursorShape::kUnderline);
    EXPECT_EQ(screen.cursorRow(), top + 2);
  });
  Key(CharacterKey(27));
  EXPECT_EQ(app.ExecView(d.dialog), kCmCancel);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndReturnsOK) {
  SampleDialog d;
  Type("7\r");  // typing replaces the selected text
  EXPECT_EQ(app.ExecView(d.dialog), kCmOK);
  EXPECT_EQ(d.hours->data(), "7");
}

TEST_F(DialogTest, EscReturnsCancelEvenWithAnInvalidValue) {
  SampleDialog d;
  Type("99");
  Key(CharacterKey(27));
  EXPECT_EQ(app.ExecView(d.dialog), kCmCancel);
}

TEST_F(DialogTest, OutOfRangeIntegerIsRefusedAndTheDialogStaysOpen) {
  SampleDialog d;
  d.name->Select();
  Type("99");       // into the name line
  Key(AltLetterKey('R'));  // the label's hotkey focuses the hours
  Type("24\r");     // out of range
  Later([&] {
    EXPECT_TRUE(Shows("Error"));
    EXPECT_TRUE(Shows("Value not in the range 0 to 23."));
  });
  Key(CharacterKey('\r'));  // closes the message box
  Later([&] {
    EXPECT_FALSE(Shows("Value not in the range"));
    EXPECT_TRUE(d.hours->focused());  // the invalid line took the focus
  });
  Key(CharacterKey('\b'));
  Key(CharacterKey('\b'));
  Type("23\r");
  EXPECT_EQ(app.ExecView(d.dialog), kCmOK);
  EXPECT_EQ(d.hours->data(), "23");
  EXPECT_EQ(d.name->data(), "99");
}

TEST_F(DialogTest, RangeValidatorFiltersWhatCanBeTyped) {
  SampleDialog d;
  Type("a1-x2\r");  // only digits reach the line, and at most 2 of them
  EXPECT_EQ(app.ExecView(d.dialog), kCmOK);
  EXPECT_EQ(d.hours->data(), "12");
}

TEST_F(DialogTest, RadioButtonsFollowArrowsHotkeysAndClicks) {
  SampleDialog d;
  Key(CharacterKey('\t'));
  Key(CharacterKey('\t'));  // to the radio buttons
  Key(ExtendedKey(scancode::kDown));
  Later([&] { EXPECT_EQ(d.band->value(), 2); });
  Key(ExtendedKey(scancode::kDown));  // wraps to the first
  Later([&] {
    EXPECT_EQ(d.band->value(), 0);
    EXPECT_TRUE(Shows("(•) B Blue"));
    EXPECT_TRUE(Shows("( ) V Visual"));
  });
  Key(TypedKey('v'));  // hotkey while the cluster has the focus
  Later([&] {
    EXPECT_EQ(d.band->value(), 1);
    const int row = RowOf("R Red");
    screen.QueueClick(ColumnOf(row, "R Red"), row);
    screen.QueueKey(CharacterKey(27));
  });
  EXPECT_EQ(app.ExecView(d.dialog), kCmCancel);
  EXPECT_EQ(d.band->value(), 2);
}

TEST_F(DialogTest, DisabledRadioItemIsSkippedAndCannotBePressed) {
  SampleDialog d;
  d.band->SetItemEnabled(2, false);
  d.band->Select();
  Key(ExtendedKey(scancode::kDown));  // from Visual, past the disabled Red, to Blue
  Key(AltLetterKey('R'));  // Red's hotkey is dead; the label of the hours takes it
  Later([&] {
    EXPECT_EQ(d.band->value(), 0);
    EXPECT_TRUE(d.hours->focused());
    EXPECT_EQ(screen.GetCell(ColumnOf(RowOf("R Red"), "R Red"), RowOf("R Red")).attribute,
              SchemeOf(WindowPalette::kGrey).clusterDisabled);
  });
  Key(CharacterKey(27));
  app.ExecView(d.dialog);
}

TEST_F(DialogTest, CheckBoxesToggleBySpaceAndHotkey) {
  SampleDialog d;
  d.options->Select();
  Key(CharacterKey(' '));  // Upside Down on
  Key(ExtendedKey(scancode::kDown));
  Key(CharacterKey(' '));  // Sound On on
  Key(AltLetterKey('U'));  // Upside Down off again
  Later([&] { EXPECT_TRUE(Shows("[ ] Upside Down")); });
  Key(CharacterKey('\r'));
  EXPECT_EQ(app.ExecView(d.dialog), kCmOK);
  EXPECT_EQ(d.options->value(), 2u);
}

TEST_F(DialogTest, TabWalksTheControlsInInsertionOrderAndEnterPressesAFocusedButton) {
  SampleDialog d;
  for (int i = 0; i < 5; ++i) Key(CharacterKey('\t'));  // hours -> name -> band -> options -> OK -> Cancel
  Later([&] { EXPECT_FALSE(d.hours->focused()); });
  Key(CharacterKey('\r'));
  EXPECT_EQ(app.ExecView(d.dialog), kCmCancel);
}

TEST_F(DialogTest, ClickingAButtonPressesIt) {
  SampleDialog d;
  Later([&] {
    const int row = RowOf("Cancel");
    screen.QueueClick(ColumnOf(row, "Cancel"), row);
  });
  EXPECT_EQ(app.ExecView(d.dialog), kCmCancel);
}

TEST_F(DialogTest, ButtonOfADisabledCommandIsGreyedAndNotPressed) {
  constexpr Command kCmAdd = 150;
  Dialog dialog(30, 8, "Buttons");
  dialog.Add<Button>(Rect(2, 2, 12, 4), "~A~dd", kCmAdd, kButtonDefault);
  dialog.Add<Button>(Rect(14, 2, 24, 4), "Cancel", kCmCancel);
  DisableCommand(kCmAdd);
  Key(AltLetterKey('A'));
  Key(CharacterKey('\r'));
  Later([&] {
    const int row = RowOf("Add");
    EXPECT_EQ(screen.GetCell(ColumnOf(row, "Add"), row).attribute, SchemeOf(WindowPalette::kGrey).buttonDisabled);
  });
  Key(CharacterKey(27));
  EXPECT_EQ(app.ExecView(dialog), kCmCancel);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(DialogTest, InputLineScrollsLongTextAndEditsWithSelection) {
  Dialog dialog(30, 7, "Edit");
  auto* line = dialog.Add<InputLine>(Rect(2, 2, 12, 3), 30);
  dialog.Add<Button>(Rect(15, 2, 25, 4), "O~K~", kCmOK, kButtonDefault);
  line->SetData("abcdefghijklmnop");
  line->SelectAll();
  Later([&] {
    // Ten cells: left arrow, eight characters, right arrow hidden at the end.
    EXPECT_TRUE(Shows("◄ijklmnop "));
  });
  Key(ExtendedKey(scancode::kHome));
  Later([&] { EXPECT_TRUE(Shows(" abcdefgh►")); });
  Key(ExtendedKey(scancode::kRight, kShiftLeft));
  Key(ExtendedKey(scancode::kRight, kShiftLeft));
  Type("XY");  // replaces "ab"
  Key(ExtendedKey(scancode::kDel));
  Key(ExtendedKey(scancode::kEnd));
  Key(CharacterKey('\b'));
  Key(CharacterKey('\r'));
  app.ExecView(dialog);
  EXPECT_EQ(line->data(), "XYdefghijklmno");
}

TEST_F(DialogTest, InputLineKeepsToItsMaximumLength) {
  Dialog dialog(30, 7, "Edit");
  auto* line = dialog.Add<InputLine>(Rect(2, 2, 12, 3), 4);
  dialog.Add<Button>(Rect(15, 2, 25, 4), "O~K~", kCmOK, kButtonDefault);
  Type("123456\r");
  app.ExecView(dialog);
  EXPECT_EQ(line->data(), "1234");
}

// A validator of reals built on the filter validator, as the program builds its own.
class PositionLimitValidator : public FilterValidator {
 public:
  PositionLimitValidator() : FilterValidator("+-.0123456789") {}
  bool IsValid(const std::string& text) const override {
    const auto number = ParseReal(text);
    return number.ok() && number.value >= 0.3 && number.value <= 10.0;
  }
  void Error() const override { MessageBox("\x03Value not in the Range 0.3 to 10.0.", kMessageError | kButtonOK); }
};

TEST_F(DialogTest, ValidatorDerivedFromTheFilterChecksWhenTheDialogCloses) {
  Dialog dialog(30, 8, "Limits");
  auto* line = dialog.Add<InputLine>(Rect(2, 2, 10, 3), 5, std::make_unique<PositionLimitValidator>());
  dialog.Add<Button>(Rect(12, 2, 22, 4), "O~K~", kCmOK, kButtonDefault);
  Type("0,2x9\r");  // the comma and the x are refused as typed: 0.29 is wrong as 029
  Later([&] { EXPECT_TRUE(Shows("Value not in the Range 0.3 to 10.0.")); });
  Key(CharacterKey('\r'));
  Key(ExtendedKey(scancode::kHome));
  Key(ExtendedKey(scancode::kRight));
  Type(".3\r");  // 0.329
  EXPECT_EQ(app.ExecView(dialog), kCmOK);
  EXPECT_EQ(line->data(), "0.329");
}

TEST(StaticTextLines, CarriageReturnsBreakAndLongLinesWrapAtBlanks) {
  using Line = StaticText::Line;
  EXPECT_EQ(StaticText::Layout("\x03Orbital Elements not saved.\rSave them now ?", 40),
            (std::vector<Line>{{"Orbital Elements not saved.", true}, {"Save them now ?", true}}));
  EXPECT_EQ(StaticText::Layout("one two three", 8), (std::vector<Line>{{"one two", false}, {"three", false}}));
  EXPECT_EQ(StaticText::Layout("a\r\n\rb", 8), (std::vector<Line>{{"a", false}, {"", false}, {"b", false}}));
  // A mark after a line break centres that line only.
  EXPECT_EQ(StaticText::Layout("\r\x03Quelvara\r   Memory:", 30),
            (std::vector<Line>{{"", false}, {"Quelvara", true}, {"   Memory:", false}}));
}

TEST_F(DialogTest, StaticTextCentresLinesAfterCharacterThree) {
  Dialog dialog(30, 8, "Text");
  dialog.Add<StaticText>(Rect(1, 1, 29, 3), "\x03" "ab\rabcd");
  std::string buffer = "left";
  auto* shown = dialog.Add<StaticText>(Rect(1, 3, 29, 4), "");
  shown->ShowBuffer(&buffer);
  Later([&] {
    const int row = RowOf("ab");
    const int left = ColumnOf(row, "║") ;
    EXPECT_EQ(ColumnOf(row, "ab") - left - 1, (28 - 2) / 2);
    EXPECT_EQ(ColumnOf(row + 1, "abcd") - left - 1, (28 - 4) / 2);
    EXPECT_TRUE(Shows("║left"));
    buffer = "changed";
  });
  Key(CharacterKey('x'));  // any event repaints
  Later([&] { EXPECT_TRUE(Shows("║changed")); });
  Key(CharacterKey(27));
  app.ExecView(dialog);
}

TEST_F(DialogTest, ListBoxScrollsWithKeysAndItsScrollBar) {
  Dialog dialog(30, 10, "List");
  auto* bar = dialog.Add<ScrollBar>(Rect(20, 2, 21, 6));
  StringCollection items(true);
  for (const char* s : {"08:00", "01:00", "05:00", "03:00", "01:00", "09:00", "02:00"}) items.Insert(s);
  auto* list = dialog.Add<ListBox>(Rect(2, 2, 20, 6), bar, std::move(items));
  EXPECT_EQ(list->range(), 6);  // sorted, one duplicate refused
  Later([&] {
    EXPECT_TRUE(Shows(" 01:00"));
    EXPECT_FALSE(Shows(" 08:00"));
  });
  Key(ExtendedKey(scancode::kEnd));
  Later([&] {
    EXPECT_EQ(list->focusedItem(), 5);
    EXPECT_EQ(list->topItem(), 2);
    EXPECT_TRUE(Shows(" 09:00"));
    EXPECT_FALSE(Shows(" 01:00"));
    EXPECT_EQ(bar->value(), 5);
  });
  Key(ExtendedKey(scancode::kPgUp));
  Later([&] {
    EXPECT_EQ(list->focusedItem(), 2);
    // A click on the bar's up arrow moves one item up.
    const Point arrow = bar->ScreenOrigin();
    screen.QueueClick(arrow.x, arrow.y);
    screen.QueueAction([&] { EXPECT_EQ(list->focusedItem(), 1); });
    screen.QueueKey(CharacterKey(27));
  });
  app.ExecView(dialog);
}

TEST_F(DialogTest, LabelledInputLinksItsLabelAndKeepsTheLengthLimit) {
  Dialog dialog(30, 6, "Fields");
  InputLine* line = AddLabelledInput(dialog, Rect(2, 2, 10, 3), "~C~ode:", Rect(10, 2, 16, 3), 3, nullptr, "A12x");
  InputLine* bare = AddLabelledInput(dialog, Rect(), "", Rect(18, 2, 24, 3), 5, nullptr, "ab");
  EXPECT_EQ(line->data(), "A12");
  EXPECT_EQ(bare->data(), "ab");
  // The label first, then its line; the field without a label text has none.
  ASSERT_EQ(dialog.views().size(), 3u);
  const auto* label = dynamic_cast<const Label*>(dialog.views()[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->link(), line);
  EXPECT_EQ(dialog.views()[1], line);
  EXPECT_EQ(dialog.views()[2], bare);
}

}  // namespace
}  // namespace qv::tui
