/*
 * Supplies the default ShellServices, whose methods do nothing except the error and warning boxes,
 * which go to the running desktop's message boxes. It also keeps the single installed pointer that
 * Shell reads and SetShellServices swaps.
 */
#include "core/shell_services.h"

#include "platform/host/desktop_messages.h"

namespace qv {

namespace {

ShellServices* installed = nullptr;

}  // namespace

void ShellServices::Status(const std::string&) {}
void ShellServices::OpenProgress() {}
void ShellServices::UpdateProgress(float, const std::string&) {}
void ShellServices::CloseProgress() {}
void ShellServices::OpenTextFile(const std::string&) {}
void ShellServices::ShowError(const std::string& text) {
  // The box is called only when the current desktop supplies one; otherwise the text is dropped.
  if (DesktopMessage box = CurrentDesktopMessageBoxes().error) box(text);
}
void ShellServices::ShowWarning(const std::string& text) {
  if (DesktopMessage box = CurrentDesktopMessageBoxes().warning) box(text);
}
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
