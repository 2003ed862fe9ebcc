// The shell's side of the chart commands and the catalogue command: their messages go to the
// status window, and the command states follow the table of reference stars after a chart.
#pragma once

#include "catalogues/chart/chart_command_host.h"

namespace qv {

class ShellChartCommandHost final : public ChartCommandHost {
 public:
  void Status(const std::string& message) override;
  std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) override;
  void DisableRecall() override;
  // Remeasure is stale once the table changed; measuring needs an image and three stars
  // (with a warning at exactly three); Recall needs one star.
  void AfterChart(bool changed, bool added) override;
};

}  // namespace qv
