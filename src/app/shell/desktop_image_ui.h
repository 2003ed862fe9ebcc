// The image model's questions on the text desktop: the plane dialog of FITS files with
// several images, the Yes/No box and the tone. The program puts the graphics screen's half
// (GraphicsImageUi) in front of it.
#pragma once

#include <memory>

#include "images/image_ui.h"

namespace qv {

class DesktopImageUi : public ImageUi {
 public:
  bool GraphicsActive() override;
  void LeaveGraphics() override;
  int AskPlane(int count) override;
  bool AskYesNo(const std::string& text) override;
  void Beep(int hz, int ms) override;
};

// Installs `ui` for the lifetime of the object and puts the previous one back afterwards.
class ScopedImageUi {
 public:
  explicit ScopedImageUi(ImageUi& ui) : previous_(SetImageUi(&ui)) {}
  ~ScopedImageUi() { SetImageUi(previous_); }
  ScopedImageUi(const ScopedImageUi&) = delete;
  ScopedImageUi& operator=(const ScopedImageUi&) = delete;

 private:
  ImageUi* previous_;
};

}  // namespace qv
