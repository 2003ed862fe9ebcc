// A test double of the image model's user interface: it records what would be shown and
// answers questions from a script. Error boxes and progress windows are the shell's: a test
// records them with a RecordingShell.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "images/image_ui.h"

namespace qv::testing {

class ScriptedImageUi final : public ImageUi {
 public:
  ScriptedImageUi() { previous_ = SetImageUi(this); }
  ~ScriptedImageUi() override { SetImageUi(previous_); }

  bool GraphicsActive() override { return graphics; }
  void LeaveGraphics() override {
    graphics = false;
    ++graphicsLeft;
  }
  int AskPlane(int count) override {
    planeQuestions.push_back(count);
    if (planeAnswers.empty()) throw std::logic_error("plane question not scripted");
    const int answer = planeAnswers.front();
    planeAnswers.pop_front();
    return answer;
  }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    questionsInGraphics.push_back(graphics);
    if (yesNoAnswers.empty()) throw std::logic_error("yes/no question not scripted: " + text);
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
  }
  void Beep(int hz, int ms) override { beeps.push_back({hz, ms}); }

  bool graphics = false;
  int graphicsLeft = 0;
  std::deque<int> planeAnswers;
  std::vector<int> planeQuestions;
  std::deque<bool> yesNoAnswers;
  std::vector<std::string> questions;
  std::vector<bool> questionsInGraphics;  // whether the graphics screen was shown at each
  std::vector<std::pair<int, int>> beeps;  // hertz, milliseconds

 private:
  ImageUi* previous_;
};

}  // namespace qv::testing
