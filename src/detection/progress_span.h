// A stage of a longer piece of work that reports its own progress as a part of the whole.
#pragma once

#include "core/work_progress.h"

namespace qv {

struct ProgressSpan {
  const WorkProgress& progress;
  double from = 0.0;  // share of the whole work done when the stage starts
  double to = 1.0;    // and when it ends

  // Reports that `done` (0 to 1) of this stage is done; false when the work should stop.
  bool Keep(double done) const { return KeepWorking(progress, from + done * (to - from)); }
};

}  // namespace qv
