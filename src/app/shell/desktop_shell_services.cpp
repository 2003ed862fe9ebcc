/*
 * Implements the shell services on the running desktop by forwarding each call to the program's
 * own functions. The only state is the DesktopProgress it owns, which serves the three progress
 * calls.
 */
#include "app/shell/desktop_shell_services.h"

#include "app/shell/app_tools.h"
#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "graphics/graph_input.h"

namespace qv {

void DesktopShellServices::Status(const std::string& message) { ShowStatus(message); }

void DesktopShellServices::OpenProgress() { progress_.Open(); }

void DesktopShellServices::UpdateProgress(float fraction, const std::string& message) {
  progress_.Update(fraction, message);
}

void DesktopShellServices::CloseProgress() { progress_.Close(); }

void DesktopShellServices::OpenTextFile(const std::string& fileName) { OpenFileWindow(fileName); }

// The qv:: qualification picks the free function, not this override.
bool DesktopShellServices::EscPressed() { return qv::EscPressed(); }

void DesktopShellServices::OutOfMemory() { qv::OutOfMemory(); }

}  // namespace qv
