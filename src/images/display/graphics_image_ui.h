// The image model's user interface on the real screen: it knows whether the graphics screen
// is shown and leaves it (before a message box, which only the text desktop can show), asks
// Yes/No over the picture while it is shown, and puts a changed palette on the screen while
// an image is shown. The plane dialog and the text desktop's Yes/No belong to the text
// framework: they go to `desktop`, which the application hands in (until then
// SilentImageUi()).
#pragma once

#include "images/image_ui.h"

namespace qv {

class GraphicsImageUi final : public ImageUi {
 public:
  explicit GraphicsImageUi(ImageUi& desktop) : desktop_(desktop) {}

  bool GraphicsActive() override;
  void LeaveGraphics() override;
  int AskPlane(int count) override;
  // On the graphics screen: a box over the picture answered with Enter or Esc.
  bool AskYesNo(const std::string& text) override;
  void Beep(int hz, int ms) override;
  void ShowPalette(const DacPalette16& palette) override;

 private:
  ImageUi& desktop_;
};

}  // namespace qv
