// The text framework in a real window: a desktop with a menu bar, a status line, a window
// and a dialog. Alt+D opens the dialog, Alt+O the file dialog, Alt+X ends the demo.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/screen/keys.h"
#include "platform/screen/sdl_screen.h"
#include "platform/textui/button.h"
#include "platform/textui/cluster.h"
#include "platform/textui/command_set.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/label.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace {

using namespace qv;
using namespace qv::tui;

// Builds a demo on the text framework: the constructor sets up the menu bar, the status line and
// one window, and main opens an SDL screen, keeps a ScreenScope alive for the whole run and calls
// Run. Menu items and status entries issue the command values below, and each event goes first to
// Program::HandleEvent and only then to the demo's switch. That switch opens the dialog, the file
// dialog, the shell or the about box through ExecView and MessageBox.
constexpr Command kCmDialog = 101;
constexpr Command kCmOpen = 102;
constexpr Command kCmAbout = 103;
constexpr Command kCmShell = 105;
// Disabled in the constructor, so the Greyed menu item never becomes available.
constexpr Command kCmNeverEnabled = 106;

class DemoApp : public Program {
 public:
  DemoApp() {
    SetMenuBar({
        MenuItem::Submenu("~F~ile", {MenuItem::Command("~O~pen...", kCmOpen, "Alt+O", AltLetterKey('O')),
                                     MenuItem::Command("~D~ialog...", kCmDialog, "Alt+D", AltLetterKey('D')),
                                     MenuItem::Command("~G~reyed", kCmNeverEnabled),
                                     MenuItem::Separator(),
                                     MenuItem::Command("D~O~S Shell", kCmShell),
                                     MenuItem::Command("E~x~it", kCmQuit, "Alt+X", AltLetterKey('X'))}),
        MenuItem::Submenu("~W~indows", {MenuItem::Command("~Z~oom", kCmZoom, "F5", FunctionKey(5)),
                                        MenuItem::Command("~N~ext", kCmNext, "F6", FunctionKey(6)),
                                        MenuItem::Command("~C~lose", kCmClose, "Alt+F3", FunctionKey(3, kAlt)),
                                        MenuItem::Command("~T~ile", kCmTile),
                                        MenuItem::Command("C~a~scade", kCmCascade)}),
        MenuItem::Submenu("~H~elp", {MenuItem::Command("~A~bout...", kCmAbout)}),
    });
    // The first entry has empty text, so F10 issues kCmMenu without any label showing on the
    // status line.
    SetStatusLine({{"", FunctionKey(10), kCmMenu},
                   {"~Alt+D~ Dialog", AltLetterKey('D'), kCmDialog},
                   {"~Alt+X~ Exit", AltLetterKey('X'), kCmQuit}});
    DisableCommand(kCmNeverEnabled);
    auto window = std::make_unique<Window>(Rect(2, 1, 70, 20), "Demo Window", 1);
    window->Add<StaticText>(Rect(2, 1, 66, 3), "\x03The text framework of Quelvara\rAlt+D opens a dialog, F10 the menu.");
    InsertWindow(std::move(window));
  }

  bool HandleEvent(const UiEvent& event) override {
    // The base class handles events first, so the standard commands it takes, such as quitting or
    // zooming, never reach the switch below.
    if (Program::HandleEvent(event)) return true;
    if (event.kind != EventKind::kCommand) return false;
    switch (event.command) {
      case kCmDialog: RunDialog(); return true;
      case kCmOpen: {
        // The chosen name is read only when ExecView returns kCmOK; any other result shows
        // nothing.
        FileDialog dialog("*.*", "Open File", "~N~ame", kFileOpenButton, kCmOpen);
        if (ExecView(dialog) == kCmOK) MessageBox("\x03" "Chosen:\r" + dialog.FileName(), kMessageInformation | kButtonOK);
        return true;
      }
      case kCmShell: DosShell(); return true;
      case kCmAbout: MessageBox("\x03Quelvara\rtext framework demo", kMessageInformation | kButtonOK); return true;
      // Unknown commands return false so the event stays unhandled for the caller.
      default: return false;
    }
  }

 private:
  void RunDialog() {
    // Controls stay clear of the dialog's lower right part, which the e2e test looks at.
    Dialog dialog(40, 12, "Demo Dialog");
    // The hour field gets a RangeValidator for 0 to 23.
    auto hours = std::make_unique<InputLine>(Rect(11, 2, 15, 3), 2, std::make_unique<RangeValidator>(0, 23));
    dialog.Add<Label>(Rect(2, 2, 16, 3), "~H~our:       h", hours.get());
    // The label is given the raw pointer before ownership moves into the dialog, and Insert
    // returns the pointer used below to preset the field.
    InputLine* hourLine = dialog.Insert(std::move(hours));
    auto* band = dialog.Add<RadioButtons>(Rect(3, 4, 20, 7), std::vector<std::string>{"~B~ Blue", "~V~ Visual", "~R~ Red"});
    dialog.Add<Button>(Rect(8, 9, 18, 11), "O~K~", kCmOK, kButtonDefault);
    dialog.Add<Button>(Rect(20, 9, 30, 11), "Cancel", kCmCancel);
    // Presets the hour to 12 and the radio group to index 1, the second button, then focuses the
    // hour field; the values are not read back after ExecView.
    hourLine->SetData("12");
    band->SetValue(1);
    hourLine->Select();
    ExecView(dialog);
  }
};

}  // namespace

int main() {
  std::string error;
  auto screen = SdlScreen::Open("Quelvara textui demo", error);
  // A missing screen still ends with exit code 0, after printing the error.
  if (!screen) {
    std::printf("\nNo VGA Graphics Card found.\n\n%s\n", error.c_str());
    return 0;
  }
  ScreenScope scope(*screen);
  DemoApp app;
  app.Run();
  return 0;
}
