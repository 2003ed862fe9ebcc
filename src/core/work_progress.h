// How long work that may take more than a moment reports how far it has come, and learns
// that the observer wants it stopped.
#pragma once

#include <functional>

namespace qv {

// Called now and then with the share of the work done (0 to 1); returns false when the
// work should stop (Esc). An empty function means nobody watches.
using WorkProgress = std::function<bool(double shareDone)>;

// Reports `shareDone` to `progress`, if there is one; false when the work should stop.
inline bool KeepWorking(const WorkProgress& progress, double shareDone) {
  return !progress || progress(shareDone);
}

}  // namespace qv
