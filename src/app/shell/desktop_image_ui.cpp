/*
 * Answers the image model's questions on the text desktop. The graphics and tone calls pass
 * straight to the program's free functions of the same names. The plane question and the Yes/No
 * question become modal boxes, and a Cancel or No answer turns into 0 or false.
 */
#include "app/shell/desktop_image_ui.h"

#include "app/shell/app_tools.h"
#include "graphics/graph_app.h"
#include "platform/base/numeric.h"
#include "platform/screen/screen.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv {

// The qv:: qualification calls the free function rather than this override, which would otherwise
// call itself.
bool DesktopImageUi::GraphicsActive() { return qv::GraphicsActive(); }

void DesktopImageUi::LeaveGraphics() { GraphicsStop(); }

// Returns the 1-based index the user typed, and 0 when no program is current, on Cancel, or when
// the text does not parse; the range validator keeps the input within 1..count.
int DesktopImageUi::AskPlane(int count) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return 0;
  tui::Dialog dialog(26, 9, "Load FITS File");
  dialog.Add<tui::StaticText>(tui::Rect(3, 2, 23, 3), std::to_string(count) + " Images in File");
  tui::InputLine* line = tui::AddLabelledInput(dialog, tui::Rect(2, 4, 18, 5), "~I~ndex of Image:",
                                               tui::Rect(18, 4, 25, 5), 7,
                                               std::make_unique<tui::RangeValidator>(1, count), "");
  dialog.Add<tui::Button>(tui::Rect(2, 6, 12, 8), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(13, 6, 23, 8), "Cancel", tui::kCmCancel);
  // Selecting the input line puts the cursor in it when the dialog opens.
  line->Select();
  // Centred horizontally only, in the upper part of the desktop.
  const int left = (program->desktop().width() - dialog.width()) / 2;
  // On an 80-column desktop, (80 - 26) / 2 = 27, so the dialog covers columns 27 to 53 and rows 4
  // to 13.
  dialog.SetBounds(tui::Rect(left, 4, left + dialog.width(), 4 + dialog.height()));
  if (program->ExecView(dialog, false) != tui::kCmOK) return 0;
  const Conversion<std::int64_t> number = ParseInt(line->data());
  return number.ok() ? static_cast<int>(number.value) : 0;
}

// The leading centre character centres the text in the box; only Yes answers true, so any other
// way of closing the box counts as no.
bool DesktopImageUi::AskYesNo(const std::string& text) {
  return tui::MessageBox(std::string(1, tui::kCentreText) + text,
                         tui::kMessageConfirmation | tui::kButtonsYesNo) == tui::kCmYes;
}

void DesktopImageUi::Beep(int hz, int ms) { qv::Beep(hz, ms); }

}  // namespace qv
