/*
 * Keeps the element directory current for the life of a scope and returns to the previous
 * directory on destruction; an empty EphemPath leaves the directory unchanged. AskElementFile
 * returns "" with no program, a dialog that ValidView refuses, or Cancel.
 */
#include "ephem/commands/element_directory.h"

#include <memory>

#include "core/settings.h"
#include "platform/host/files.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/program.h"

namespace qv {

ElementDirectoryScope::ElementDirectoryScope() : previous_(CurrentDirectory()) {
  if (!InitData.EphemPath.empty()) ChangeDirectory(InitData.EphemPath);
}

ElementDirectoryScope::~ElementDirectoryScope() { ChangeDirectory(previous_); }

std::string AskElementFile(const std::string& title) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return "";
  auto dialog = tui::Program::ValidView(std::make_unique<tui::FileDialog>(
      InitData.EphemExt, title, "~N~ame", tui::kFileOKButton, hlLoadElem));
  if (!dialog || program->ExecView(*dialog) == tui::kCmCancel) return "";
  return dialog->FileName();
}

}  // namespace qv
