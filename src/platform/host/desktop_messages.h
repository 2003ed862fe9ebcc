// The error and warning boxes of the running desktop, for the layers that work without a
// screen of their own (loading, scaling, filtering) and so must not depend on the text
// framework. The framework installs its boxes while an application runs and takes them back
// when it ends; with nothing installed a message goes nowhere, as a box without a running
// application would.
#pragma once

#include <string>

namespace qv {

using DesktopMessage = void (*)(const std::string& text);

struct DesktopMessageBoxes {
  DesktopMessage error = nullptr;
  DesktopMessage warning = nullptr;
};

// The boxes installed now (members null while no application runs).
const DesktopMessageBoxes& CurrentDesktopMessageBoxes();
// Installs `boxes` and returns the ones installed before.
DesktopMessageBoxes SetDesktopMessageBoxes(const DesktopMessageBoxes& boxes);

}  // namespace qv
