// Text file windows: reading, scrolling, printing with the printer codes, saving, closing
// windows of temporary files, and the file commands View, Delete and Change Directory.
#include "app/shell/file_window.h"

#include <algorithm>

#include "app/shell/commands.h"
#include "app/shell/file_commands.h"
#include "app/text_document.h"
#include "platform/host/printer.h"
#include "shell_fixture.h"
#include "support/fake_programs.h"

namespace qv {
namespace {

class FileWindowTest : public ShellTest {
 protected:
  // Each test starts with the capturing printer active, so cmPrintFile output lands in `printer`
  // instead of going to a print command; the destructor clears it so no later code still points at
  // this fixture's member.
  FileWindowTest() { SetActivePrinter(&printer); }
  ~FileWindowTest() override { SetActivePrinter(nullptr); }

  // A window whose file could not be read comes back null from ValidView, and then nothing is
  // inserted, so a failed open gives nullptr and an empty desktop.
  TFileWindow* Open(const std::string& name, const TPrinterCodes& codes = TPrinterCodes{}) {
    auto window = tui::Program::ValidView(std::make_unique<TFileWindow>(name, codes));
    return window ? app.InsertWindow(std::move(window)) : nullptr;
  }
  // The command goes to the application, which passes it to the focused window; commands that
  // nothing handles end up in app.commands.
  void Send(Command command) { app.HandleEvent(tui::UiEvent::MakeCommand(command)); }
  // Answers the next box with `answer`; boxShown tells afterwards whether it showed all `texts`.
  void AnswerBox(std::vector<std::string> texts, KeyEvent answer) {
    // Reset first, so a box that never appears leaves it false.
    boxShown = false;
    // `texts` is captured by value because the check runs after AnswerBox has returned, while the
    // box is on screen.
    Later([this, texts] {
      boxShown = std::all_of(texts.begin(), texts.end(), [this](const std::string& t) { return Shows(t); });
    });
    // The answering key is queued after the check, so the box is read before the key closes it.
    Key(answer);
  }
  static std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }

  tui::RecordingApp app;
  CapturingPrinter printer;
  bool boxShown = false;
};

TEST_F(FileWindowTest, AnEmptyFileShowsThreeBlankLinesAndScrollsNoFurther) {
  TFileWindow* window = Open(dir.Write("empty.txt", ""));
  ASSERT_NE(window, nullptr);
  // Even an empty file gets the three blank " " lines that also end every print.
  EXPECT_EQ(window->Viewer->lines(), (std::vector<std::string>{" ", " ", " "}));
  EXPECT_EQ(window->Viewer->limit(), (tui::Point{0, 3}));
  // Below the status window's rows, inside the frame.
  EXPECT_EQ(window->bounds(), tui::Rect(0, 0, 80, 15));
  // The viewer sits one cell inside the frame on each side: 0..80 by 0..15 gives 1..79 by 1..14.
  EXPECT_EQ(window->Viewer->bounds(), tui::Rect(1, 1, 79, 14));
}

TEST_F(FileWindowTest, AHundredCharacterLineScrollsAHundredColumnsAndPrintsInTheSmallFont) {
  const std::string wide = std::string(90, 'a') + "0123456789";
  TFileWindow* window = Open(dir.Write("wide.txt", wide + "\r\n"));
  ASSERT_NE(window, nullptr);
  // The width is the 100 characters; the height is one text line plus the three blanks.
  EXPECT_EQ(window->Viewer->limit(), (tui::Point{100, 4}));
  window->Viewer->ScrollTo(22, 0);
  app.Repaint();
  // After scrolling 22 columns, 90 - 22 = 68 'a's and the ten digits fill the 78 visible columns
  // exactly, with the scroll bar's ▲ next to them.
  EXPECT_NE(Row(2).find(std::string(68, 'a') + "0123456789▲"), std::string::npos) << Row(2);

  const TPrinterCodes codes;
  Send(cmPrintFile);
  EXPECT_TRUE(printer.finished());
  // Wide text is wrapped in the small and normal font codes, then comes one form feed; each line,
  // the blank ones included, ends in CRLF.
  EXPECT_EQ(printer.bytes(), HexCodeBytes(codes.SmallFont) + wide + "\r\n \r\n \r\n \r\n" +
                                 HexCodeBytes(codes.NormalFont) + HexCodeBytes(codes.FF));
}

TEST_F(FileWindowTest, NarrowTextGetsOnlyTheFormFeed) {
  ASSERT_NE(Open(dir.Write("narrow.txt", std::string(80, 'n'))), nullptr);
  Send(cmPrintFile);
  // An 80-character line gets no font codes, and a text without a final line end is still printed
  // with one.
  EXPECT_EQ(printer.bytes(), std::string(80, 'n') + "\r\n \r\n \r\n \r\n" + HexCodeBytes(TPrinterCodes{}.FF));
}

TEST_F(FileWindowTest, PageBreaksEverySixtyThreeLines) {
  TPrinterCodes codes;
  // The form feed is given as hex "0C" so the printed bytes hold '\f' and can be counted.
  codes.FF = "0C";
  ASSERT_NE(Open(dir.Write("long.txt", Lines(130)), codes), nullptr);
  Send(cmPrintFile);
  const std::string bytes = printer.bytes();
  // 133 lines with the three blank ones: form feeds after lines 63 and 126 and at the end.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 3);
  EXPECT_NE(bytes.find("line 63\r\n\fline 64\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("line 126\r\n\fline 127\r\n"), std::string::npos);
  // The last ten bytes are three " \r\n" (9 bytes) and the closing '\f'.
  EXPECT_EQ(bytes.substr(bytes.size() - 10), " \r\n \r\n \r\n\f");
}

TEST_F(FileWindowTest, PrintAndSaveGoToTheFocusedWindowOnly) {
  TFileWindow* window = Open(dir.Write("a.txt", "a"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->focused());
  // With no current window, the print command reaches no file window and only shows up in
  // app.commands.
  app.desktop().SetCurrent(nullptr);
  Send(cmPrintFile);
  EXPECT_TRUE(printer.bytes().empty());
  EXPECT_EQ(app.commands, (std::vector<Command>{cmPrintFile}));
}

TEST_F(FileWindowTest, AFileThatCannotBeOpenedIsReportedAndNoWindowIsShown) {
  // The box is expected before Open because the error shows while the window is being built.
  ExpectBox("Cannot open file " + dir.path() + "missing.txt.");
  EXPECT_EQ(Open(dir.path() + "missing.txt"), nullptr);
  EXPECT_TRUE(app.desktop().Windows().empty());
}

TEST_F(FileWindowTest, ATemporaryFileHasNoTitleAndOffersSavingWhenClosed) {
  // The program opens its temporary files by name, in the current directory.
  dir.Write("~QVTMP03.TMP", "ephemeris");
  TFileWindow* temporary = Open("~QVTMP03.TMP");
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->GetTitle(80), "");
  // Answering N closes the temporary window without writing anything.
  ExpectBox("File not saved. Save it now ?", AltLetterKey('N'));
  Send(tui::kCmClose);
  EXPECT_TRUE(app.desktop().Windows().empty());

  // README.TXT closes without a question (a box would wait for a key the test never gives).
  dir.Write("README.TXT", "help");
  TFileWindow* readme = Open("README.TXT");
  ASSERT_NE(readme, nullptr);
  app.Repaint();
  EXPECT_TRUE(Shows(" README.TXT ")) << Row(1);
  Send(tui::kCmClose);
  EXPECT_TRUE(app.desktop().Windows().empty());
}

TEST_F(FileWindowTest, SavingOntoAnExistingFileAsksFirst) {
  const std::string old = dir.Write("old.txt", "keep");
  dir.Write("~QVTMP01.TMP", "first\r\nsecond");
  TFileWindow* window = Open("~QVTMP01.TMP");
  ASSERT_NE(window, nullptr);

  // The name is queued for the save dialog that cmSaveFile opens.
  Type("old.txt\r");
  ExpectBox("Overwrite ?", AltLetterKey('N'));
  Send(cmSaveFile);
  EXPECT_EQ(ReadWholeFile(old), "keep");
  // Declining the overwrite leaves the window untitled, so it still counts as unsaved.
  EXPECT_EQ(window->GetTitle(80), "");

  Type("old.txt\r");
  ExpectBox("Overwrite ?", AltLetterKey('Y'));
  Send(cmSaveFile);
  EXPECT_EQ(ReadWholeFile(old), "first\r\nsecond");
  // Once saved, the title is the full path of the target.
  EXPECT_EQ(window->GetTitle(80), old);
  // Saved, it closes without asking.
  Send(tui::kCmClose);
  EXPECT_TRUE(app.desktop().Windows().empty());
}

TEST_F(FileWindowTest, SavingUnderANewNameWritesWithoutPageBreaks) {
  TPrinterCodes codes;
  // With Lines = 1, paging would add a form feed after every line; the saved file equals the
  // input, so saving ignores the printer codes.
  codes.Lines = 1;
  codes.FF = "0C";
  dir.Write("~QVTMP02.TMP", Lines(3));
  ASSERT_NE(Open("~QVTMP02.TMP", codes), nullptr);
  Type("new.txt\r");
  Send(cmSaveFile);
  EXPECT_EQ(ReadWholeFile(dir.path() + "new.txt"), Lines(3));
}

TEST_F(FileWindowTest, SavingWritesTheFileAsItIsTimeAfterTime) {
  // LF ends, a 303-character line, a tab, a CR alone and no end on the last line.
  const std::string original = "first\n" + std::string(303, 'w') + "\nname\tmag\rlast";
  std::string name = dir.Write("original.txt", original);
  // The second round saves the first copy again, to show that a saved file reloads and saves byte
  // for byte.
  for (const std::string copy : {"copy1.txt", "copy2.txt"}) {
    TFileWindow* window = Open(name);
    ASSERT_NE(window, nullptr);
    // The long line is there to scroll to, whole.
    EXPECT_EQ(window->Viewer->limit(), (tui::Point{303, 7}));
    Type(copy + "\r");
    Send(cmSaveFile);
    EXPECT_EQ(ReadWholeFile(copy), original) << copy;
    name = copy;
  }
}

TEST_F(FileWindowTest, TabsAreShownAsBlanksToTheNextMultipleOfEight) {
  ASSERT_NE(Open(dir.Write("table.txt", "name\tmag\n1234567890\t15.2\n")), nullptr);
  app.Repaint();
  // "name" is 4 characters, so the tab runs to column 8; "1234567890" is 10 characters, so it runs
  // to 16.
  EXPECT_EQ(ColumnOf(2, "mag"), ColumnOf(2, "name") + 8) << Row(2);
  EXPECT_EQ(ColumnOf(3, "15.2"), ColumnOf(3, "1234567890") + 16) << Row(3);
  // The four blanks after "name" are the tab, filling columns 4 to 7.
  EXPECT_TRUE(ShowsAt(2, ColumnOf(2, "name") + 4, "    mag")) << Row(2);
}

TEST_F(FileWindowTest, AFailedPrintJobIsReportedWithTheExitStatus) {
  // Without the capturing printer, printing goes through lp on PATH.
  SetActivePrinter(nullptr);
  // The fake lp reads its input, writes an error and exits with status 1.
  testing::WriteScript(dir, "bin/lp", "cat > /dev/null; echo 'lp: no default destination' >&2; exit 1");
  testing::PathScope path(dir.path() + "bin:/usr/bin:/bin");
  ASSERT_NE(Open(dir.Write("report.txt", "Observation\n")), nullptr);
  AnswerBox({"Printing failed", "exit status 1"}, CharacterKey('\r'));
  Send(cmPrintFile);
  EXPECT_TRUE(boxShown);
}

TEST_F(FileWindowTest, WithoutAPrintCommandPrintingOffersToSaveInstead) {
  SetActivePrinter(nullptr);
  // PATH holds only an empty directory, so no lp can be found.
  testing::PathScope path(dir.path() + "empty-bin");
  const std::string original = "Observation\n";
  ASSERT_NE(Open(dir.Write("report.txt", original)), nullptr);

  AnswerBox({"No print command (lp)", "the text to a file instead"}, AltLetterKey('N'));
  Send(cmPrintFile);
  EXPECT_TRUE(boxShown);
  // Answering N writes no file.
  EXPECT_FALSE(FileExists("printed.txt"));

  AnswerBox({"No print command (lp)"}, AltLetterKey('Y'));
  // After Y, the name goes to the save dialog; the file gets the text as it was, not the print
  // layout.
  Type("printed.txt\r");
  Send(cmPrintFile);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(ReadWholeFile("printed.txt"), original);
}

TEST_F(FileWindowTest, ViewTextFileOpensTheChosenFileInANumberedWindow) {
  dir.Write("REPORT.TXT", "Observation");
  // The name is queued for the dialog that ViewTextFile opens.
  Type("REPORT.TXT\r");
  ViewTextFile();
  const auto windows = app.desktop().Windows();
  ASSERT_EQ(windows.size(), 1u);
  auto* window = dynamic_cast<TFileWindow*>(windows.front());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Viewer->lines().front(), "Observation");
  // Cancelled, nothing opens.
  Key(CharacterKey(27));
  ViewTextFile();
  EXPECT_EQ(app.desktop().Windows().size(), 1u);
  Type("REPORT.TXT\r");
  ViewTextFile();
  ASSERT_EQ(app.desktop().Windows().size(), 2u);
  // Each new window takes the next number.
  EXPECT_EQ(app.desktop().Windows().back()->number(), window->number() + 1);
}

TEST_F(FileWindowTest, DeleteFileConfirmsAndReportsAMissingFile) {
  const std::string victim = dir.Write("victim.txt", "x");
  Type("victim.txt\r");
  ExpectBox("Do you really want to delete", AltLetterKey('N'));
  DeleteFileCommand();
  EXPECT_TRUE(FileExists(victim));

  Type("victim.txt\r");
  ExpectBox("Do you really want to delete", AltLetterKey('Y'));
  DeleteFileCommand();
  EXPECT_FALSE(FileExists(victim));

  Type("ghost.txt\r");
  ExpectBox("Do you really want to delete", AltLetterKey('Y'));
  // The second box, the access error, follows the confirmation for a file that does not exist.
  ExpectBox("Can not access ");
  DeleteFileCommand();
  // The dialog offered the image and element masks of the settings, below what was typed.
  EXPECT_EQ(tui::HistoryEntry(hlDeleteFile, 0), "ghost.txt");
  EXPECT_EQ(tui::HistoryEntry(hlDeleteFile, 1), InitData.EphemPath + InitData.EphemExt);
  EXPECT_EQ(tui::HistoryEntry(hlDeleteFile, 2), InitData.CCDPath + InitData.CCDExt);
}

TEST_F(FileWindowTest, ChangeDirectoryMakesTheChosenDirectoryCurrent) {
  dir.Write("night/README.TXT", "here");
  Type("night\r");
  ChangeDirCommand();
  // The current directory is given with a trailing slash.
  EXPECT_EQ(CurrentDirectory(), dir.path() + "night/");
  EXPECT_TRUE(FileExists("README.TXT"));
}

}  // namespace
}  // namespace qv
