/*
 * Asks on the text desktop how many frames to blink and the file of each frame after the loaded
 * one. NoOfImages runs a modal dialog with a range-checked count. AskBlinkFrameNames fills the
 * session's names 2..n, asking from inside the image directory.
 */
#include "images/blink/blink_dialogs.h"

#include <memory>

#include "core/settings.h"
#include "images/commands/image_directory.h"
#include "images/image_errors.h"
#include "platform/base/numeric.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/program.h"
#include "platform/textui/validators.h"
#include "platform/host/files.h"
#include "platform/textui/file_dialog.h"

namespace qv {

namespace {

constexpr int kCountLength = 5;

}  // namespace

int NoOfImages() {
  tui::Program* program = tui::Program::Current();
  // Without a running program there is no desktop for the dialog, and 0 counts as cancelled.
  if (program == nullptr) return 0;
  tui::Dialog dialog(26, 7, "Blink Images");
  tui::InputLine* count = tui::AddLabelledInput(
      dialog, tui::Rect(2, 2, 23, 3), "~N~umber of Images:", tui::Rect(21, 2, 24, 3), kCountLength,
      std::make_unique<tui::RangeValidator>(kMinBlinkFrames, kMaxBlinkFrames), "2");
  dialog.Add<tui::Button>(tui::Rect(2, 4, 12, 6), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(13, 4, 23, 6), "Cancel", tui::kCmCancel);
  count->Select();
  // Centred horizontally only, four rows below the top of the desktop.
  const int left = (program->desktop().width() - dialog.width()) / 2;
  dialog.SetBounds(tui::Rect(left, 4, left + dialog.width(), 4 + dialog.height()));
  if (program->ExecView(dialog, false) != tui::kCmOK) return 0;
  // A text that does not parse gives 0, the same result as a cancel.
  const Conversion<std::int64_t> number = ParseInt(count->data());
  return number.ok() ? static_cast<int>(number.value) : 0;
}

bool AskBlinkFrameNames(BlinkSession& session) {
  DirectoryScope inImageDirectory(InitData.CCDPath);
  // Frame 1 is the loaded image, and names[i - 1] holds frame i.
  for (int i = 2; i <= session.n;) {
    const std::string file = tui::AskFileName(InitData.CCDExt, FrameDialogTitle(i), tui::kFileOpenButton, hlImageFiles);
    // An empty name means the dialog was cancelled or could not open; the directory scope still
    // restores the current directory.
    if (file.empty()) return false;
    // Said now, not after the observer has marked points on the frames before it; the same
    // frame is asked for again.
    if (!FileExists(file)) {
      ShowImageError(file, OpenErr);
      continue;
    }
    session.names[i - 1] = file;
    ++i;
  }
  return true;
}

}  // namespace qv
