/*
 * Holds one process-wide set of boxes; Set swaps in a new set and hands back the old one for
 * restoring.
 */
#include "platform/host/desktop_messages.h"

namespace qv {

namespace {
DesktopMessageBoxes installed;
}  // namespace

const DesktopMessageBoxes& CurrentDesktopMessageBoxes() { return installed; }

DesktopMessageBoxes SetDesktopMessageBoxes(const DesktopMessageBoxes& boxes) {
  const DesktopMessageBoxes previous = installed;
  installed = boxes;
  return previous;
}

}  // namespace qv
