// The shell's side of the measuring commands: the enabling rules of Remeasure and
// Information, and the status window.
#pragma once

#include "measurement/measurement_commands.h"

namespace qv {

class ShellMeasurementHost final : public MeasurementHost {
 public:
  void EnableRemeasureAndInformation() override;
  void DisableRemeasure() override;
  void Status() override;
};

}  // namespace qv
