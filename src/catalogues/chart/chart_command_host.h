// What the chart commands and the catalogue command need of the application shell: its
// status window, the validator of real-number fields, and the command-state rules that
// follow a chart. The shell implements it; the commands never include a shell header.
#pragma once

#include <memory>
#include <string>

#include "platform/textui/validators.h"

namespace qv {

class ChartCommandHost {
 public:
  virtual ~ChartCommandHost() = default;

  // Refreshes the status window with `message` on its message line.
  virtual void Status(const std::string& message) = 0;
  // The validator of a real-number input line with the bounds `min` and `max`.
  virtual std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) = 0;
  // Recall Reference Stars is disabled while a new chart replaces the table.
  virtual void DisableRecall() = 0;
  // The command states after a chart: `changed` when the table of reference stars was
  // changed, `added` when a star was added to it.
  virtual void AfterChart(bool changed, bool added) = 0;
};

}  // namespace qv
