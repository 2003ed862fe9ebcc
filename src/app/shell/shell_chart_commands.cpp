/*
 * Carries out the chart host's callbacks with the shell's tools. Messages and validators are
 * passed on, and AfterChart sets the Remeasure, measuring and Recall commands from the image and
 * from the count of reference stars in ObjInfo.No.
 */
#include "app/shell/shell_chart_commands.h"

#include "app/shell/commands.h"
#include "app/shell/menue.h"
#include "app/shell/real_range_validator.h"
#include "images/camera_images.h"
#include "platform/textui/command_set.h"
#include "reduction/objects_info.h"
#include "platform/textui/message_box.h"

namespace qv {

namespace {
// Fewer stars cannot fit the plate constants; with exactly this many there is no check.
constexpr int kMinimumStars = 3;
}  // namespace

void ShellChartCommandHost::Status(const std::string& message) { ShowStatus(message); }

std::unique_ptr<tui::Validator> ShellChartCommandHost::RealRangeValidator(float min, float max) {
  return MakeRealRangeValidator(min, max);
}

void ShellChartCommandHost::DisableRecall() { tui::DisableCommands(tui::CommandSet{cmRecallStars}); }

void ShellChartCommandHost::AfterChart(bool changed, bool /*added*/) {
  if (changed) tui::DisableCommands(tui::CommandSet{cmRemeasure});
  const tui::CommandSet measuring{cmMeasurePos, cmMeasurePosMag};
  // With 2 stars both measuring commands are disabled; with 3 they are enabled and the warning
  // below also appears.
  if (Image != nullptr && Image->Valid && ObjInfo.No >= kMinimumStars) {
    tui::EnableCommands(measuring);
  } else {
    tui::DisableCommands(measuring);
  }
  if (ObjInfo.No == kMinimumStars) {
    tui::WarningBox("You have selected three\rreference stars only.\rIf at all possible, use more stars.");
  }
  // Recall is not disabled here, so with no stars it keeps its earlier state.
  if (ObjInfo.No >= 1) tui::EnableCommands(tui::CommandSet{cmRecallStars});
}

}  // namespace qv
