/*
 * Passes the option host's callbacks on to the shell: messages to ShowStatus, text files to file
 * windows, validators to MakeRealRangeValidator.
 */
#include "app/shell/shell_options.h"

#include "app/shell/commands.h"
#include "app/shell/file_commands.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "app/shell/shell_image_commands.h"
#include "platform/textui/command_set.h"

namespace qv {

void ShellOptionsHost::Status(const std::string& message) { ShowStatus(message); }

void ShellOptionsHost::DisableImageCommands() {
  // What a new image makes stale, and measuring, which needs the frame as well.
  ShellImageCommandHost().DisableImageCommands();
  // Beyond the image set that the temporary image host disables, both measuring commands and
  // Remeasure go too.
  tui::DisableCommands({cmMeasurePos, cmMeasurePosMag, cmRemeasure});
}

void ShellOptionsHost::DisableMeasureCommands() {
  // Unlike the image case, Recall is disabled here while the image commands stay.
  tui::DisableCommands({cmRecallStars, cmMeasurePos, cmMeasurePosMag, cmRemeasure});
}

std::unique_ptr<tui::Validator> ShellOptionsHost::RealRangeValidator(float min, float max) {
  return MakeRealRangeValidator(min, max);
}

void ShellOptionsHost::OpenTextFile(const std::string& fileName) { OpenFileWindow(fileName); }

}  // namespace qv
