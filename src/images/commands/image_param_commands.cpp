/*
 * Both commands do nothing without a loaded Image. Editing changes Image->Param in place with the
 * settings' time zone and Elem, and the display runs its window only when a program is running.
 */
#include "images/commands/image_param_commands.h"

#include "core/settings.h"
#include "ephem/orbit_type.h"
#include "images/camera_images.h"
#include "images/dialogs/image_param_dialog.h"
#include "images/dialogs/image_param_display.h"
#include "platform/textui/program.h"

namespace qv {

void EditParamCommand() {
  if (!Image) return;
  EditImageParam(InitData.TimeZone, Image->Param, Elem);
}

void DisplayParamCommand() {
  tui::Program* program = tui::Program::Current();
  if (!Image || program == nullptr) return;
  auto window = tui::Program::ValidView(DisplayImageParam(*Image));
  if (window) program->ExecView(*window);
}

}  // namespace qv
