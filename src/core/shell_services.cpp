#include "core/shell_services.h"

#include "platform/textui/message_box.h"

namespace qv {

namespace {

ShellServices* installed = nullptr;

}  // namespace

void ShellServices::Status(const std::string&) {}
void ShellServices::OpenProgress() {}
void ShellServices::UpdateProgress(float, const std::string&) {}
void ShellServices::CloseProgress() {}
std::unique_ptr<tui::Validator> ShellServices::RealRangeValidator(float, float) { return nullptr; }
void ShellServices::OpenTextFile(const std::string&) {}
void ShellServices::ShowError(const std::string& text) { tui::ErrorBox(text); }
void ShellServices::ShowWarning(const std::string& text) { tui::WarningBox(text); }
bool ShellServices::EscPressed() { return false; }
void ShellServices::OutOfMemory() {}

ShellServices& Shell() {
  static ShellServices silent;
  return installed != nullptr ? *installed : silent;
}

ShellServices* SetShellServices(ShellServices* services) {
  ShellServices* previous = installed;
  installed = services;
  return previous;
}

}  // namespace qv
