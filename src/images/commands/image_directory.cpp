/*
 * Switches to the settings' image directory for the life of a scope and back on destruction. It
 * also runs a file-open dialog that returns the chosen name, or an empty string when no program
 * runs, the dialog is invalid or it is cancelled.
 */
#include "images/commands/image_directory.h"

#include "core/settings.h"
#include "platform/host/files.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/program.h"

namespace qv {

ImageDirectoryScope::ImageDirectoryScope() : previous_(CurrentDirectory()) {
  if (!InitData.CCDPath.empty()) ChangeDirectory(InitData.CCDPath);
}

ImageDirectoryScope::~ImageDirectoryScope() { ChangeDirectory(previous_); }

std::string AskFileToOpen(const std::string& mask, const std::string& title, int historyId) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return "";
  auto dialog = tui::Program::ValidView(
      std::make_unique<tui::FileDialog>(mask, title, "~N~ame", tui::kFileOpenButton, historyId));
  if (!dialog || program->ExecView(*dialog) == tui::kCmCancel) return "";
  return dialog->FileName();
}

}  // namespace qv
