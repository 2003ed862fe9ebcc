// The shell's services as a test sees them: installed for the lifetime of the object, they
// record the status messages, the text files opened, the error and warning boxes and the
// progress window (refusing a second window or an update without one), answer the Esc polls
// from a script.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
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
  void OpenTextFile(const std::string& fileName) override { openedFiles.push_back(fileName); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  void OpenProgress() override {
    if (progressOpen) throw std::logic_error("second progress window");
    progressOpen = true;
    ++progressWindows;
  }
  void UpdateProgress(float fraction, const std::string& message) override {
    if (!progressOpen) throw std::logic_error("progress without window");
    fractions.push_back(fraction);
    messages.push_back(message);
  }
  void CloseProgress() override { progressOpen = false; }
  bool EscPressed() override {
    ++escapePolls;
    if (escapeAnswers.empty()) return false;
    const bool escape = escapeAnswers.front();
    escapeAnswers.pop_front();
    return escape;
  }

  std::vector<std::string> statuses;
  std::vector<std::string> openedFiles;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool progressOpen = false;
  int progressWindows = 0;
  std::vector<float> fractions;
  std::vector<std::string> messages;
  // Answers to "was Esc pressed", one per poll; when they run out, no key.
  std::deque<bool> escapeAnswers;
  int escapePolls = 0;

 private:
  ShellServices* previous_;
};

}  // namespace qv::testing
