// A window: a group with a frame. The frame shows the title centred in its top line, the
// window number (1..9, selected with Alt and the digit) near the right, a close icon at the
// left and a zoom icon at the right where the window allows them, and a double line while
// the window is active. The window moves when its top line is dragged, resizes when its
// bottom-right corner is dragged, and by keys after Ctrl+F5 (arrows move, Shift+arrows
// resize, Enter keeps, Esc goes back). Its views use the window's coordinates: (0, 0) is the
// top-left corner of the frame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/textui/colours.h"
#include "platform/textui/group.h"
#include "platform/textui/scroll_bar.h"

namespace qv::tui {

enum WindowFlags : std::uint8_t {
  kWindowMove = 0x01,
  kWindowGrow = 0x02,
  kWindowClose = 0x04,
  kWindowZoom = 0x08,
  kWindowAllFlags = 0x0F,
};

// The smallest size a window can be resized to.
inline constexpr int kMinWindowWidth = 16;
inline constexpr int kMinWindowHeight = 6;

class Window : public Group {
 public:
  // number 0: no number. A window is selectable and may be tiled.
  Window(const Rect& bounds, std::string title, int number = 0,
         WindowPalette palette = WindowPalette::kBlue);

  // The title the frame shows, at most `maxSize` columns.
  virtual std::string GetTitle(int maxSize) const;
  const std::string& title() const { return title_; }
  void SetTitle(std::string title);
  int number() const { return number_; }
  std::uint8_t flags() const { return flags_; }
  void SetFlags(std::uint8_t flags) { flags_ = flags; }
  bool tileable() const { return tileable_; }
  void SetTileable(bool tileable) { tileable_ = tileable; }
  WindowPalette palette() const { return palette_; }
  const ColourScheme& scheme() const override { return SchemeOf(palette_); }
  // Active: the window holds the focus (drawn with a double frame and its icons).
  bool active() const { return focused(); }

  // Closes the window: a modal window ends with Cancel; otherwise the window leaves its
  // owner (and is destroyed when the owner owns it). Nothing of it may be used afterwards.
  virtual void Close();
  // Toggles between the whole owner and the size before.
  virtual void Zoom();
  // Moves and resizes by keys until Enter or Esc.
  void MoveAndResizeByKeys();
  // Inserts a scroll bar on the frame: vertical on the right side, horizontal on the bottom
  // line (leaving the corners and the resize corner free); it follows the window's size.
  ScrollBar* StandardScrollBar(bool vertical);

  bool HandleEvent(const UiEvent& event) override;

 protected:
  void DrawBackground(Canvas& canvas) override;
  // Where the window may go: the owner's extent.
  Rect Limits() const;

 private:
  void DrawFrame(Canvas& canvas);
  bool HandleFrameMouse(const UiEvent& event);
  void DragMove(Point grab);
  void DragResize();
  void Place(Rect bounds);

  std::string title_;
  int number_;
  WindowPalette palette_;
  std::uint8_t flags_ = kWindowAllFlags;
  bool tileable_ = true;
  Rect zoomRestore_;
  bool zoomed_ = false;
};

}  // namespace qv::tui
