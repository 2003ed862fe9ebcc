// The image model's questions and notices on the text desktop: error boxes, the plane
// dialog of FITS files with several images, and the progress window. The program puts the
// graphics screen's half (GraphicsImageUi) in front of it.
#pragma once

#include <memory>

#include "app/shell/progress_win.h"
#include "images/image_ui.h"

namespace qv {

class DesktopImageUi : public ImageUi {
 public:
  bool GraphicsActive() override;
  void LeaveGraphics() override;

  void ShowError(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  int AskPlane(int count) override;
  bool AskYesNo(const std::string& text) override;
  void Beep(int hz, int ms) override;
  void OpenProgress() override;
  void UpdateProgress(float fraction, const std::string& message) override;
  void CloseProgress() override;

 private:
  DesktopProgress progress_;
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
