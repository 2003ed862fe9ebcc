// Message boxes, the file-open and change-directory dialogs and history lists.
#include "platform/host/files.h"
#include "platform/textui/change_dir_dialog.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/history.h"
#include "platform/textui/message_box.h"
#include "support/temp_dir.h"
#include "tui_fixture.h"

namespace qv::tui {
namespace {

class StandardDialogTest : public TuiTest {
 protected:
  // Histories are cleared before each test so that entries added by other tests don't change
  // counts or order.
  StandardDialogTest() { ClearHistories(); }
  RecordingApp app;
};

// One kind of message box: the flags that pick its kind and buttons, the title it should show, and
// the buttons expected in its frame.
struct BoxCase {
  std::uint16_t flags;
  const char* title;
  std::vector<std::string> buttons;
};

TEST_F(StandardDialogTest, MessageBoxesOfEachKindCentreTheirLines) {
  const BoxCase cases[] = {
      {kMessageError | kButtonOK, "Error", {"OK"}},
      {kMessageWarning | kButtonsYesNo, "Warning", {"Yes", "No"}},
      {kMessageInformation | kButtonOK, "Information", {"OK"}},
      {kMessageConfirmation | kButtonsOKCancel, "Confirm", {"OK", "Cancel"}},
  };
  // Each case queues its checks, then Esc, then opens the box; Esc gives kCmCancel whatever
  // buttons the box has, Yes/No included.
  for (const BoxCase& c : cases) {
    Later([&] {
      const int top = RowOf(c.title);
      ASSERT_GE(top, 0) << c.title;
      // The frame's top corners bound the width that the lines are centred in.
      const int left = ColumnOf(top, "╔");
      const int right = ColumnOf(top, "╗");
      const int line1 = RowOf("Orbital Elements not saved.");
      const int line2 = RowOf("Save them now ?");
      EXPECT_EQ(line2, line1 + 1);
      // Each line centred between the frame's sides (one cell of slack for odd lengths).
      for (auto [row, text] : {std::pair{line1, std::string("Orbital Elements not saved.")},
                               std::pair{line2, std::string("Save them now ?")}}) {
        // These count the cells between the left side and the text's first character, and between
        // its last character and the right side. With left 10, right 40 and 15 characters starting
        // at 18, both are 8.
        const int before = ColumnOf(row, text) - left;
        const int after = right - (ColumnOf(row, text) + static_cast<int>(text.size()) - 1);
        EXPECT_LE(std::abs(before - after), 1) << c.title << ": " << Row(row);
      }
      for (const std::string& button : c.buttons) EXPECT_TRUE(Shows(" " + button + " ")) << c.title;
    });
    Key(CharacterKey(27));
    // The '\r' in the text splits it into two lines, which the check expects on adjacent rows.
    EXPECT_EQ(MessageBox("\x03Orbital Elements not saved.\rSave them now ?", c.flags), kCmCancel);
  }
}

TEST_F(StandardDialogTest, MessageBoxButtonsReturnTheirCommands) {
  Key(CharacterKey('\r'));  // the first button is the default
  EXPECT_EQ(MessageBox("\x03Save?", kMessageWarning | kButtonsYesNo), kCmYes);
  // Alt with a button's letter presses that button without moving the focus to it first.
  Key(AltLetterKey('N'));
  EXPECT_EQ(MessageBox("\x03Save?", kMessageWarning | kButtonsYesNo), kCmNo);
  Key(CharacterKey('\r'));
  EXPECT_EQ(MessageBox("\x03Done.", kMessageInformation | kButtonOK), kCmOK);
  // Tab moves the focus from OK to Cancel before Enter presses it.
  Key(CharacterKey('\t'));
  Key(CharacterKey('\r'));
  EXPECT_EQ(MessageBox("\x03Go on?", kMessageConfirmation | kButtonsOKCancel), kCmCancel);
}

class FileDialogTest : public StandardDialogTest {
 protected:
  FileDialogTest() {
    for (const char* name : {"night1.fit", "NIGHT2.FIT", "flat.FiT", "notes.txt", "Sub/deep.fit"}) dir.Write(name, "x");
  }
  // dir must stay declared before inDir, because members are built in declaration order and inDir
  // reads dir.path().
  qv::testing::TempDir dir;
  qv::testing::CurrentDirectoryScope inDir{dir.path()};
};

TEST_F(FileDialogTest, ListsMatchingFilesWhateverTheirCaseThenDirectories) {
  FileDialog dialog("*.FIT", "Load Image", "~N~ame", kFileOpenButton, 101);
  // Matches are sorted by byte value, so upper-case NIGHT2.FIT comes before flat.FiT. notes.txt
  // fails the mask, and the directories follow the files.
  EXPECT_EQ(dialog.items(), (std::vector<std::string>{"NIGHT2.FIT", "flat.FiT", "night1.fit", "../", "Sub/"}));
  Later([&] {
    EXPECT_TRUE(Shows("Load Image"));
    EXPECT_TRUE(Shows(" Name"));
    EXPECT_TRUE(Shows(" Open "));
    EXPECT_TRUE(Shows(" night1.fit"));
    EXPECT_FALSE(Shows("notes.txt"));
  });
  Key(CharacterKey(27));
  EXPECT_EQ(app.ExecView(dialog), kCmCancel);
}

TEST_F(FileDialogTest, TypedNameReturnsTheFullPathAndIsRemembered) {
  FileDialog dialog("*.FIT", "Load Image", "~N~ame", kFileOKButton, 101);
  Later([&] { EXPECT_TRUE(Shows(" OK ")); });
  // The typed name finds the file whatever its case, and the history keeps the text as typed.
  Type("night2.fit\r");  // the file is NIGHT2.FIT
  EXPECT_EQ(app.ExecView(dialog), kCmOK);
  EXPECT_EQ(dialog.FileName(), dir.path() + "NIGHT2.FIT");
  EXPECT_EQ(HistoryEntry(101, 0), "night2.fit");
}

TEST_F(FileDialogTest, ListEntryChosenWithArrowsAndEnter) {
  FileDialog dialog("*.fit", "Load Image", "~N~ame", kFileOpenButton, 101);
  Key(AltLetterKey('F'));  // the "Files" label
  // The lower-case mask matches the same files, so the list holds NIGHT2.FIT then flat.FiT and one
  // Down selects flat.FiT.
  Key(ExtendedKey(scan::kDown));
  Key(CharacterKey('\r'));
  EXPECT_EQ(app.ExecView(dialog), kCmOK);
  EXPECT_EQ(dialog.FileName(), dir.path() + "flat.FiT");
}

TEST_F(FileDialogTest, ChangesIntoADirectoryAndBackByTheList) {
  FileDialog dialog("*.FIT", "Load Image", "~N~ame", kFileOpenButton, 101);
  Type("Sub\r");
  Later([&] {
    EXPECT_EQ(dialog.directory(), dir.path() + "Sub/");
    // Sub holds no deeper directory, so ../ is its only directory entry.
    EXPECT_EQ(dialog.items(), (std::vector<std::string>{"deep.fit", "../"}));
    EXPECT_TRUE(Shows(" deep.fit"));
  });
  Key(AltLetterKey('F'));
  Key(ExtendedKey(scan::kEnd));  // "../"
  Key(CharacterKey('\r'));
  Later([&] { EXPECT_EQ(dialog.directory(), dir.path() + ""); });
  Key(AltLetterKey('N'));
  // A name with a wildcard becomes the new mask instead of a file to open.
  Type("*.txt\r");  // a new mask
  Later([&] { EXPECT_EQ(dialog.items().front(), "notes.txt"); });
  Type("\r");  // the name line holds the mask: stays open
  Key(CharacterKey(27));
  EXPECT_EQ(app.ExecView(dialog), kCmCancel);
  EXPECT_EQ(dialog.mask(), "*.txt");
}

TEST_F(FileDialogTest, HistoryListFillsTheNameLine) {
  HistoryAdd(102, "older.txt");
  // notes.txt is added last and so comes first; the first Down opens the list on it and the second
  // moves to older.txt.
  HistoryAdd(102, "notes.txt");
  FileDialog dialog("*.TXT", "View Text File", "~N~ame", kFileOpenButton, 102);
  Key(ExtendedKey(scan::kDown));  // opens the history under the name line
  Later([&] {
    EXPECT_TRUE(Shows(" notes.txt"));
    EXPECT_TRUE(Shows(" older.txt"));
  });
  Key(ExtendedKey(scan::kDown));
  Key(CharacterKey('\r'));  // takes "older.txt"
  Key(CharacterKey('\r'));  // and opens it
  EXPECT_EQ(app.ExecView(dialog), kCmOK);
  EXPECT_EQ(dialog.FileName(), dir.path() + "older.txt");
  EXPECT_EQ(HistoryEntry(102, 0), "older.txt");
  // Choosing older.txt moves it to the front without adding a second copy, so the count stays 2.
  EXPECT_EQ(HistoryCount(102), 2);
}

TEST(HistoryLists, NewestFirstWithoutRepeatsAndLimited) {
  ClearHistories();
  HistoryAdd(7, "a");
  HistoryAdd(7, "b");
  HistoryAdd(7, "a");
  HistoryAdd(7, "");
  // The second "a" replaces the first one at the front, and the empty string is not stored, which
  // leaves a and b.
  EXPECT_EQ(HistoryCount(7), 2);
  EXPECT_EQ(HistoryEntry(7, 0), "a");
  EXPECT_EQ(HistoryEntry(7, 1), "b");
  // An index past the end gives an empty string.
  EXPECT_EQ(HistoryEntry(7, 2), "");
  for (int i = 0; i < 30; ++i) HistoryAdd(8, std::to_string(i));
  // Thirty adds to one list leave only kHistoryLimit entries, and an id never used holds none.
  EXPECT_EQ(HistoryCount(8), kHistoryLimit);
  EXPECT_EQ(HistoryCount(9), 0);
}

TEST_F(FileDialogTest, ChangeDirectoryDialogMakesTheNamedDirectoryCurrent) {
  ChangeDirDialog dialog(35);
  Later([&] {
    EXPECT_TRUE(Shows("Change Directory"));
    EXPECT_TRUE(Shows(" Sub/"));
  });
  Key(AltLetterKey('T'));
  Key(ExtendedKey(scan::kDown));  // "Sub/" under "../"
  Key(AltLetterKey('C'));         // Chdir shows it
  Later([&] { EXPECT_EQ(dialog.directory(), dir.path() + "Sub/"); });
  Key(CharacterKey('\r'));        // OK
  EXPECT_EQ(app.ExecView(dialog), kCmOK);
  // OK does more than show the chosen directory: it makes it the process's current directory.
  EXPECT_EQ(CurrentDirectory(), dir.path() + "Sub/");
}

TEST_F(FileDialogTest, ChangeDirectoryRefusesANameThatIsNoDirectory) {
  ChangeDirDialog dialog(35);
  Type("nowhere\r");
  Later([&] { EXPECT_TRUE(Shows("Invalid directory")); });
  // Enter dismisses the error box and Esc then cancels the dialog, leaving the current directory
  // as it was.
  Key(CharacterKey('\r'));
  Key(CharacterKey(27));
  EXPECT_EQ(app.ExecView(dialog), kCmCancel);
  EXPECT_EQ(CurrentDirectory(), dir.path() + "");
}


TEST_F(FileDialogTest, BuiltDialogsPassTheViewValidationAndChangeNothing) {
  const std::string before = CurrentDirectory();
  EXPECT_NE(Program::ValidView(std::make_unique<FileDialog>("*.FIT", "Load Image", "~N~ame", kFileOpenButton, 101)),
            nullptr);
  EXPECT_NE(Program::ValidView(std::make_unique<ChangeDirDialog>(35)), nullptr);
  // Building and validating both dialogs leaves the current directory unchanged.
  EXPECT_EQ(CurrentDirectory(), before);
}

}  // namespace
}  // namespace qv::tui
