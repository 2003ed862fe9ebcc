// The image model's user interface on the real screen: it knows whether the graphics screen
// is shown, leaves it before a message (the model shows its messages on the text desktop),
// and puts a changed palette on the screen while an image is shown. Message boxes, the
// plane dialog and the progress window belong to the text desktop: they go to `desktop`,
// the text framework's half, which the application hands in (until then SilentImageUi()).
#pragma once

#include "images/image_ui.h"

namespace qv {

class GraphicsImageUi final : public ImageUi {
 public:
  explicit GraphicsImageUi(ImageUi& desktop) : desktop_(desktop) {}

  bool GraphicsActive() override;
  void LeaveGraphics() override;
  void ShowError(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  int AskPlane(int count) override;
  // On the graphics screen: a box over the picture answered with Enter or Esc.
  bool AskYesNo(const std::string& text) override;
  void Beep(int hz, int ms) override;
  void OpenProgress() override;
  void UpdateProgress(float fraction, const std::string& message) override;
  void CloseProgress() override;
  void ShowPalette(const DacPalette16& palette) override;

 private:
  ImageUi& desktop_;
};

}  // namespace qv
