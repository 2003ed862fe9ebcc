// The shell's services as a test sees them: installed for the lifetime of the object, they
// record the status messages and the text files opened, and give input lines the validator
// a test asks for (none by default).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shell_services.h"

namespace qv::testing {

class RecordingShell : public ShellServices {
 public:
  RecordingShell() : previous_(SetShellServices(this)) {}
  ~RecordingShell() override { SetShellServices(previous_); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  void Status(const std::string& message) override { statuses.push_back(message); }
  std::unique_ptr<tui::Validator> RealRangeValidator(float min, float max) override {
    return makeValidator ? makeValidator(min, max) : nullptr;
  }
  void OpenTextFile(const std::string& fileName) override { openedFiles.push_back(fileName); }

  std::vector<std::string> statuses;
  std::vector<std::string> openedFiles;
  std::function<std::unique_ptr<tui::Validator>(float, float)> makeValidator;

 private:
  ShellServices* previous_;
};

}  // namespace qv::testing
