// The shell's progress window for the length of a scope: opened on construction, closed on
// destruction, so that every return path of long work closes it.
#pragma once

#include <string>

#include "core/shell_services.h"

namespace qv {

class ProgressWindow {
 public:
  ProgressWindow() { Shell().OpenProgress(); }
  ~ProgressWindow() { Shell().CloseProgress(); }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void UpDate(float fraction, const std::string& message) { Shell().UpdateProgress(fraction, message); }
};

}  // namespace qv
