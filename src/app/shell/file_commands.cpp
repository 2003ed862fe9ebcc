/*
 * Runs the File menu's text-file commands through modal dialogs of the running program. Viewing
 * ends in a TFileWindow inserted on the desktop. Deleting first adds the settings' image and
 * ephemeris patterns to its history, then asks for confirmation. Changing directory runs the
 * library's dialog.
 */
#include "app/shell/file_commands.h"

#include <memory>

#include "core/settings.h"
#include "app/shell/commands.h"
#include "app/shell/file_window.h"
#include "platform/host/files.h"
#include "platform/textui/change_dir_dialog.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/history.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

const std::string kCentre(1, tui::kCentreText);

}  // namespace

void OpenFileWindow(const std::string& fileName) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  // A window that ValidView rejects comes back empty and is not inserted, so an unreadable file
  // leaves no window behind.
  auto window = tui::Program::ValidView(std::make_unique<TFileWindow>(fileName, InitData.PrinterCodes));
  if (window) program->InsertWindow(std::move(window));
}

void ViewTextFile() {
  // Nothing opens when the returned name is empty.
  const std::string file = tui::AskFileName("*.TXT", "View Text File", tui::kFileOpenButton, hlFileView);
  if (!file.empty()) OpenFileWindow(file);
}

void DeleteFileCommand() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  // Both path-and-extension patterns from the settings go into the delete history before the
  // dialog opens, so the dialog offers them.
  tui::HistoryAdd(hlDeleteFile, InitData.CCDPath + InitData.CCDExt);
  tui::HistoryAdd(hlDeleteFile, InitData.EphemPath + InitData.EphemExt);
  tui::FileDialog dialog("*.*", "Delete File", "~N~ame", tui::kFileOKButton, hlDeleteFile);
  if (program->ExecView(dialog) != tui::kCmOK) return;
  const std::string name = dialog.FileName();
  if (tui::MessageBox(kCentre + "Do you really want to delete " + name + " ?",
                      tui::kMessageConfirmation | tui::kButtonsYesNo) != tui::kCmYes) {
    return;
  }
  // The read-only open checks that the file can be reached before deleting, so a missing file is
  // reported as "Can not access" rather than as a failed delete.
  if (!ReadOnlyFile(name).IsOpen()) {
    tui::ErrorBox("Can not access " + name + ".");
    return;
  }
  if (!DeleteFile(name)) tui::ErrorBox("Can not delete " + name + ".");
}

void ChangeDirCommand() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  auto dialog = tui::Program::ValidView(std::make_unique<tui::ChangeDirDialog>(hlChangeDir));
  // The dialog runs modally; its result is not needed.
  if (dialog) program->ExecView(*dialog);
}

}  // namespace qv
