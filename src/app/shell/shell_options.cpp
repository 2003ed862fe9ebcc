#include "app/shell/shell_options.h"

#include "app/shell/commands.h"
#include "app/shell/file_window.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "core/settings.h"
#include "platform/textui/command_set.h"
#include "platform/textui/program.h"

namespace qv {

void ShellOptionsHost::Status(const std::string& message) {
  if (Main != nullptr && Main->StatWin != nullptr) Main->StatWin->UpDate(message);
}

void ShellOptionsHost::DisableImageCommands() {
  tui::DisableCommands({cmDisplayImage, cmDisplayParam, cmSelectStars, cmMeasurePos, cmMeasurePosMag,
                        cmRemeasure, cmDisplayInfo, cmSetBkAndRange, cmScale, cmSmooth, cmMedian,
                        cmBlinkImages, cmEditParam});
}

void ShellOptionsHost::DisableMeasureCommands() {
  tui::DisableCommands({cmRecallStars, cmMeasurePos, cmMeasurePosMag, cmRemeasure});
}

std::unique_ptr<tui::Validator> ShellOptionsHost::RealRangeValidator(float min, float max) {
  return std::make_unique<TRealRangeValidator>(min, max);
}

void ShellOptionsHost::OpenTextFile(const std::string& fileName) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  auto window = tui::Program::ValidView(std::make_unique<TFileWindow>(fileName, InitData.PrinterCodes));
  if (window) program->InsertWindow(std::move(window));
}

}  // namespace qv
