// The screen in a real window (SDL2). The window shows the current mode scaled by the largest
// whole factor that fits (square pixels, the picture centred on black), follows resizing, and
// reports the mouse in the coordinates of the mode. Closing the window types Alt+X, the
// program's own way to end. Tones go to the default audio device, or nowhere when there is none.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/screen/picture.h"
#include "platform/screen/screen.h"

namespace qv {

class SdlScreen : public Screen {
 public:
  // The screen in a new window titled `title`, or nullptr with `error` set when no window can
  // be opened (no display).
  static std::unique_ptr<SdlScreen> Open(const std::string& title, std::string& error);
  ~SdlScreen() override;

  void Delay(int ms) override;
  void Beep(int hz, int ms) override;

  // Shows the picture now (the program rarely needs this: polls present a changed picture once
  // a display frame, waits present before they wait).
  void Present();
  std::uint64_t presentCount() const { return presentCount_; }

 protected:
  void PumpEvents() override;
  void WaitForInput() override;
  void PointerMoved() override;
  void MouseLimitsChanged() override;
  void PointerVisibilityChanged() override;

 private:
  SdlScreen() = default;
  // Takes one host event into the queue; true when it queued something.
  bool Handle(const SDL_Event& event);
  void PresentIfFrameDue();
  // Fits the window to the picture size of the current mode when the mode changed.
  void FitWindowToMode();
  SDL_Rect PictureRect() const;
  // Window pixel -> mode coordinates and back.
  void WindowToMode(int wx, int wy, int& x, int& y) const;
  void ModeToWindow(int x, int y, int& wx, int& wy) const;
  int ModeWidth() const;
  int ModeHeight() const;
  bool CursorBlinkPhase() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  int audioRate_ = 0;
  std::uint32_t lastPresent_ = 0;
  std::uint64_t presentCount_ = 0;
  bool lastShownCursorPhase_ = false;
  std::uint64_t shownFingerprint_ = 0;
  bool swallowText_ = false;  // the text of a key press already decoded (Alt+X types "x")
  // The modifiers held at the last key press. The text it types arrives as an event of its
  // own, and SDL's current modifier state may already have moved on (the Shift of Shift+A
  // released) when a busy program gets to it.
  std::uint16_t lastKeyMods_ = 0;
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace qv
