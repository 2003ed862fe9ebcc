/*
 * Builds the "Directories" dialog from the current settings, runs it modally, and on OK hands the
 * five typed texts to StoreDirectories, then shows one warning for each directory it reports as
 * unsearchable. DirectoryInputsOf fills the fields and DirectoryInputs carries them back, so
 * showing and storing use the same five texts in the same order.
 */
#include "options/directories_dialog.h"

#include <climits>
#include <string>

#include "core/settings.h"
#include "options/dialog_fields.h"
#include "options/setting_text_validator.h"
#include "options/directory_settings.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

// Paths are stored whole, however long: the line scrolls, and only the host's own limit of a
// path bounds what can be typed.
constexpr int kPathInputLength = PATH_MAX - 1;
// A mask line takes 12 typed characters; a longer stored mask still shows and survives OK whole,
// since AddSettingInput makes the line hold at least the given text.
constexpr int kMaskInputLength = 12;

}  // namespace

void DoSetPath() {
  tui::Program* program = tui::Program::Current();
  // Without a running program there is no desktop to show the dialog on, so the command does
  // nothing.
  if (program == nullptr) return;
  const DirectoryInputs shown = DirectoryInputsOf(InitData);
  tui::Dialog dialog(45, 15, "Directories");
  tui::InputLine* ccdPath = AddSettingInput(dialog, tui::Rect(2, 2, 19, 3), "~C~CD Directory: ",
                                            tui::Rect(20, 2, 42, 3), kPathInputLength, shown.ccdPath,
                                            CheckedText("The CCD directory"));
  tui::InputLine* ccdExt = AddSettingInput(dialog, tui::Rect(2, 4, 19, 5), "CCD Extension: ",
                                           tui::Rect(20, 4, 34, 5), kMaskInputLength, shown.ccdExt,
                                           CheckedText("The CCD extension"));
  tui::InputLine* ephemPath = AddSettingInput(dialog, tui::Rect(2, 6, 19, 7), "~E~lem Directory: ",
                                              tui::Rect(20, 6, 42, 7), kPathInputLength, shown.ephemPath,
                                              CheckedText("The element directory"));
  tui::InputLine* ephemExt = AddSettingInput(dialog, tui::Rect(2, 8, 19, 9), "Elem Extension: ",
                                             tui::Rect(20, 8, 34, 9), kMaskInputLength, shown.ephemExt,
                                             CheckedText("The element extension"));
  tui::InputLine* drives = AddSettingInput(dialog, tui::Rect(2, 10, 19, 11), "~G~SC/SA Drive(s): ",
                                           tui::Rect(20, 10, 42, 11), kPathInputLength, shown.drives,
                                           CheckedText("The catalogue drives"));
  AddOkCancel(dialog, tui::Rect(21, 12, 31, 14), tui::Rect(32, 12, 42, 14));
  // Cancel or any other closing command leaves InitData untouched.
  if (program->ExecView(dialog) != tui::kCmOK) return;

  // DirectoryInputs is filled by position, so this order must match its declaration; swapping two
  // lines here would store one field's text in another setting.
  const DirectoryInputs typed{ccdPath->data(), ccdExt->data(), ephemPath->data(), ephemExt->data(),
                              drives->data()};
  // Every directory listed has already been stored; each warning only reports it, in the order
  // StoreDirectories checked them.
  for (const std::string& missing : StoreDirectories(InitData, typed)) {
    tui::WarningBox("Can not access " + missing + " !");
  }
}

}  // namespace qv
