// The progress window of long operations on the text desktop: a message, a bar of 25
// characters and the scale "0 ... 100". The caller inserts it into the desktop, updates it
// as the work advances and removes it at the end.
#pragma once

#include <string>

#include "platform/textui/static_text.h"
#include "platform/textui/window.h"

namespace qv {

class TProgressWin : public tui::Window {
 public:
  // Centred horizontally on a desktop `desktopWidth` columns wide, rows 4..9.
  explicit TProgressWin(int desktopWidth);

  // `Fraction` of the work is done (0..1).
  virtual void UpDate(float Fraction, const std::string& Msg);

  const std::string& text() const { return Buf; }

 private:
  std::string Buf;
  tui::StaticText* Message;
};

// The progress window of one owner on the desktop of the running program: opened at most
// once, updated, and removed again by Close or when the owner goes.
class DesktopProgress {
 public:
  DesktopProgress() = default;
  DesktopProgress(const DesktopProgress&) = delete;
  DesktopProgress& operator=(const DesktopProgress&) = delete;
  ~DesktopProgress() { Close(); }

  void Open();
  void Update(float fraction, const std::string& message);
  void Close();

 private:
  TProgressWin* window_ = nullptr;
};

}  // namespace qv
