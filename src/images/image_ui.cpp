#include "images/image_ui.h"

namespace qv {

namespace {

// Answers for a program that has no screen yet: nothing is shown, questions are cancelled or
// answered No.
class Silent final : public ImageUi {
 public:
  bool GraphicsActive() override { return false; }
  void LeaveGraphics() override {}
  int AskPlane(int) override { return 0; }
  bool AskYesNo(const std::string&) override { return false; }
  void Beep(int, int) override {}
};

Silent silentUi;
ImageUi* currentUi = &silentUi;

}  // namespace

ImageUi& SilentImageUi() { return silentUi; }

ImageUi& CurrentImageUi() { return *currentUi; }

ImageUi* SetImageUi(ImageUi* ui) {
  ImageUi* previous = currentUi == &silentUi ? nullptr : currentUi;
  currentUi = ui != nullptr ? ui : &silentUi;
  return previous;
}

}  // namespace qv
