#include "app/shell/shell_image_commands.h"

#include "app/shell/commands.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "core/settings.h"
#include "ephem/orbit_type.h"
#include "measurement/image_param_dialog.h"
#include "measurement/time_zone_correction.h"
#include "platform/textui/command_set.h"

namespace qv {

namespace {

// What a new image makes stale until it is loaded; all but the information box of the
// last measurement come back with a successful load.
tui::CommandSet ImageCommands(bool withInformation) {
  tui::CommandSet commands{cmDisplayImage, cmDisplayParam, cmSelectStars, cmSetBkAndRange, cmScale,
                           cmSmooth,       cmMedian,       cmBlinkImages, cmEditParam};
  if (withInformation) commands.Add(cmDisplayInfo);
  return commands;
}

}  // namespace

void ShellImageCommandHost::Status(const std::string& message) { ShowStatus(message); }

void ShellImageCommandHost::DisableImageCommands() { tui::DisableCommands(ImageCommands(true)); }

void ShellImageCommandHost::EnableImageCommands() { tui::EnableCommands(ImageCommands(false)); }

std::unique_ptr<tui::Validator> ShellImageCommandHost::RealRangeValidator(float min, float max) {
  return MakeRealRangeValidator(min, max);
}

void ShellImageCommandHost::CorrectTimeZone(ImageType& image) { CorrectImageTime(image, InitData.TimeZone); }

void ShellImageCommandHost::EditImageParam(ImageType& image) {
  qv::EditImageParam(InitData.TimeZone, image.Param, Elem, MakeRealRangeValidator);
}

}  // namespace qv
