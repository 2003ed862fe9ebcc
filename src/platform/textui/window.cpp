/*
 * Draws a window's frame and turns frame clicks, window commands and keys into moving, resizing,
 * zooming and closing. Drawing runs DrawBackground then DrawFrame, which reads the focus state,
 * flags_, zoomed_ and number_ to choose lines and icons. Mouse events that Group::HandleEvent
 * leaves reach HandleFrameMouse, which hit-tests the columns DrawFrame put the icons in, then
 * posts Close, zooms or runs a nested drag loop. Every change of bounds goes through Place, and
 * Limits (the owner's extent) bounds every move.
 */
#include "platform/textui/window.h"

#include <algorithm>

#include "platform/screen/keys.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

namespace {

// Box-drawing characters of code page 437.
struct FrameChars {
  unsigned char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
// Double lines mark the active window, single lines the others.
constexpr FrameChars kDouble{201, 187, 200, 188, 205, 186};
constexpr FrameChars kSingle{218, 191, 192, 217, 196, 179};
constexpr unsigned char kCloseMark = 254;    // small square
constexpr unsigned char kZoomMark = 24;      // arrow up
constexpr unsigned char kUnzoomMark = 18;    // arrow up and down

}  // namespace

Window::Window(const Rect& bounds, std::string title, int number, WindowPalette palette)
    : Group(bounds), title_(std::move(title)), number_(number), palette_(palette) {
  SetSelectable(true);
}

// The limit is not applied here; DrawFrame trims whatever comes back to the room it has.
std::string Window::GetTitle(int maxSize) const {
  (void)maxSize;
  return title_;
}

void Window::SetTitle(std::string title) {
  title_ = std::move(title);
  DrawView();
}

void Window::DrawBackground(Canvas& canvas) {
  // The interior is filled first so that the frame drawn afterwards overwrites the outer cells.
  canvas.Fill(extent(), ' ', scheme().interior);
  DrawFrame(canvas);
}

void Window::DrawFrame(Canvas& canvas) {
  const bool isActive = active();
  const FrameChars& c = isActive ? kDouble : kSingle;
  const Attribute attr = isActive ? scheme().frameActive : scheme().framePassive;
  const Attribute icon = scheme().frameIcon;
  const int w = width();
  const int h = height();
  for (int x = 1; x < w - 1; ++x) {
    canvas.Put(x, 0, c.horizontal, attr);
    canvas.Put(x, h - 1, c.horizontal, attr);
  }
  for (int y = 1; y < h - 1; ++y) {
    canvas.Put(0, y, c.vertical, attr);
    canvas.Put(w - 1, y, c.vertical, attr);
  }
  canvas.Put(0, 0, c.topLeft, attr);
  canvas.Put(w - 1, 0, c.topRight, attr);
  canvas.Put(0, h - 1, c.bottomLeft, attr);
  canvas.Put(w - 1, h - 1, c.bottomRight, attr);

  // Room for the title between the icons and the number.
  int left = 1;
  int right = w - 1;
  // The close icon takes columns 2..4, the same columns HandleFrameMouse tests, so the title may
  // start at column 5.
  if (isActive && (flags_ & kWindowClose)) {
    canvas.Text(2, 0, "[", attr);
    canvas.Put(3, 0, kCloseMark, icon);
    canvas.Text(4, 0, "]", attr);
    left = 5;
  }
  // The zoom icon takes columns w-5..w-3; with w = 40 that is 35..37, and the title must end
  // before 35.
  if (isActive && (flags_ & kWindowZoom)) {
    canvas.Text(w - 5, 0, "[", attr);
    canvas.Put(w - 4, 0, zoomed_ ? kUnzoomMark : kZoomMark, icon);
    canvas.Text(w - 3, 0, "]", attr);
    right = w - 5;
  }
  // One digit, two columns left of the room's right end: with w = 40 and a zoom icon, right = 35,
  // the digit goes to 33 and right becomes 32.
  if (number_ >= 1 && number_ <= 9) {
    const int x = right - 2;
    canvas.Put(x, 0, static_cast<unsigned char>('0' + number_), attr);
    right = x - 1;
  }
  // The title is padded with a blank on each side, cut to the room and centred on the whole width,
  // but never left of `left`. With w = 40, "Notes" becomes 7 wide and x = max(5, 33 / 2) = 16.
  std::string shown = GetTitle(right - left - 2);
  if (!shown.empty()) {
    shown = " " + shown + " ";
    const int room = right - left;
    if (room > 0 && static_cast<int>(shown.size()) > room) shown.resize(room);
    const int x = std::max(left, (w - static_cast<int>(shown.size())) / 2);
    canvas.Text(x, 0, shown, attr);
  }
  // The resize corner is drawn over the bottom-right corner, where HandleFrameMouse starts
  // DragResize.
  if (isActive && (flags_ & kWindowGrow)) {
    canvas.Put(w - 2, h - 1, kSingle.horizontal, icon);
    canvas.Put(w - 1, h - 1, kSingle.bottomRight, icon);
  }
}

Rect Window::Limits() const {
  // Without an owner, the whole text screen is the limit.
  if (owner() == nullptr) return {0, 0, kTextColumns, kTextRows};
  return owner()->extent();
}

void Window::Place(Rect r) {
  SetBounds(r);
  DrawView();
}

void Window::Close() {
  // A modal window leaves its modal loop with Cancel instead of being removed; Valid is not asked
  // here.
  if (modal()) {
    EndModal(kCmCancel);
    return;
  }
  // Remove may destroy the window, so nothing may follow it.
  if (Valid(kCmClose) && owner() != nullptr) owner()->Remove(this);
}

void Window::Zoom() {
  // Bounds are saved only on the way in, so a second Zoom restores the size from before the first.
  if (!zoomed_) {
    zoomRestore_ = bounds();
    zoomed_ = true;
    Place(Limits());
  } else {
    zoomed_ = false;
    Place(zoomRestore_);
  }
}

void Window::DragMove(Point grab) {
  // A nested loop that runs until the button is released. `grab` is the clicked point in window
  // coordinates, so that cell stays under the mouse.
  EventLoop* loop = CurrentEventLoop();
  const Rect limits = Limits();
  const Point ownerOrigin = owner() ? owner()->ScreenOrigin() : Point{0, 0};
  for (;;) {
    const UiEvent e = loop->NextEvent();
    if (!e.IsMouse()) continue;
    // Owner at screen (0, 1), mouse at (30, 10) and grab (5, 0) give x = 25, y = 9.
    int x = e.mouse.x - ownerOrigin.x - grab.x;
    int y = e.mouse.y - ownerOrigin.y - grab.y;
    // Keep the top line inside the desktop and part of the window visible.
    x = std::clamp(x, limits.a.x - width() + 2, limits.b.x - 2);
    y = std::clamp(y, limits.a.y, limits.b.y - 1);
    Place(Rect(x, y, x + width(), y + height()));
    // The outer event loop does not run during the drag, so each step repaints here.
    loop->Repaint();
    // The release's own position is applied before returning.
    if (e.kind == EventKind::kMouseUp) return;
  }
}

void Window::DragResize() {
  EventLoop* loop = CurrentEventLoop();
  const Rect limits = Limits();
  const Point ownerOrigin = owner() ? owner()->ScreenOrigin() : Point{0, 0};
  for (;;) {
    const UiEvent e = loop->NextEvent();
    if (!e.IsMouse()) continue;
    Rect r = bounds();
    // The +1 makes b exclusive. The upper bound is raised to the minimum size so that clamp's
    // range stays ordered: with a.x = 70, limits.b.x = 80 and width 16, the range is 86..86.
    r.b.x = std::clamp(e.mouse.x - ownerOrigin.x + 1, r.a.x + kMinWindowWidth, std::max(limits.b.x, r.a.x + kMinWindowWidth));
    r.b.y = std::clamp(e.mouse.y - ownerOrigin.y + 1, r.a.y + kMinWindowHeight, std::max(limits.b.y, r.a.y + kMinWindowHeight));
    Place(r);
    loop->Repaint();
    if (e.kind == EventKind::kMouseUp) return;
  }
}

void Window::MoveAndResizeByKeys() {
  EventLoop* loop = CurrentEventLoop();
  if (loop == nullptr || !(flags_ & (kWindowMove | kWindowGrow))) return;
  const Rect saved = bounds();
  const Rect limits = Limits();
  for (;;) {
    // Repainting at the top of each round shows the last Place before waiting for the next key.
    loop->Repaint();
    const UiEvent e = loop->NextEvent();
    if (!e.IsKey()) continue;
    const KeyEvent& k = e.key;
    if (IsEnter(k)) return;
    if (IsEsc(k)) {
      // Esc restores the bounds from entry; Enter keeps the current ones.
      Place(saved);
      return;
    }
    if (!k.IsExtended()) continue;
    int dx = 0;
    int dy = 0;
    switch (k.scanCode) {
      case scancode::kLeft: dx = -1; break;
      case scancode::kRight: dx = 1; break;
      case scancode::kUp: dy = -1; break;
      case scancode::kDown: dy = 1; break;
      default: continue;
    }
    Rect r = bounds();
    if (HasShift(k)) {
      if (!(flags_ & kWindowGrow)) continue;
      // Shift moves only the bottom-right corner, capped at the limits but never below the minimum
      // size.
      r.b.x = std::max(r.a.x + kMinWindowWidth, std::min(r.b.x + dx, limits.b.x));
      r.b.y = std::max(r.a.y + kMinWindowHeight, std::min(r.b.y + dy, limits.b.y));
      if (r.width() < kMinWindowWidth || r.height() < kMinWindowHeight) continue;
    } else {
      if (!(flags_ & kWindowMove)) continue;
      // The same clamp as DragMove keeps two columns and the top line inside.
      const int x = std::clamp(r.a.x + dx, limits.a.x - width() + 2, limits.b.x - 2);
      const int y = std::clamp(r.a.y + dy, limits.a.y, limits.b.y - 1);
      r = Rect(x, y, x + width(), y + height());
    }
    Place(r);
  }
}

ScrollBar* Window::StandardScrollBar(bool vertical) {
  // With w = 40 and h = 20 this gives Rect(39, 1, 40, 19); the horizontal bar gets Rect(2, 19, 38,
  // 20).
  if (vertical) return Add<ScrollBar>(Rect(width() - 1, 1, width(), height() - 1));
  return Add<ScrollBar>(Rect(2, height() - 1, width() - 2, height()));
}

bool Window::HandleFrameMouse(const UiEvent& event) {
  if (event.kind != EventKind::kMouseDown) return false;
  const Point p = ToLocal(event.mouse);
  // Clicks outside the window are left for other views.
  if (!extent().Contains(p)) return false;
  const int w = width();
  const int h = height();
  if (p.y == 0) {
    if ((flags_ & kWindowClose) && p.x >= 2 && p.x <= 4 && active()) {
      PostCommand(kCmClose);
      return true;
    }
    // A double click anywhere on the top line also zooms. The icon columns count only while the
    // window is active, since only then are they drawn.
    if ((flags_ & kWindowZoom) && ((p.x >= w - 5 && p.x <= w - 3 && active()) || event.doubleClick)) {
      Zoom();
      return true;
    }
    if (flags_ & kWindowMove) {
      // Without an event loop the click is still taken, but no drag runs.
      if (CurrentEventLoop() != nullptr) DragMove(p);
      return true;
    }
    return true;
  }
  // The two bottom-right cells are the drawn resize corner.
  if ((flags_ & kWindowGrow) && p.y == h - 1 && p.x >= w - 2) {
    if (CurrentEventLoop() != nullptr) DragResize();
    return true;
  }
  return true;  // a click anywhere else on the window belongs to it
}

bool Window::HandleEvent(const UiEvent& event) {
  // The window's views get events before the frame.
  if (Group::HandleEvent(event)) return true;
  if (event.IsMouse()) return HandleFrameMouse(event);
  if (event.kind == EventKind::kCommand) {
    switch (event.command) {
      case kCmClose:
        // Commands for features the flags disable are declined, so they can go on elsewhere.
        if (!(flags_ & kWindowClose)) return false;
        Close();
        return true;
      case kCmZoom:
        if (!(flags_ & kWindowZoom)) return false;
        Zoom();
        return true;
      case kCmResize:
        if (!(flags_ & (kWindowMove | kWindowGrow))) return false;
        MoveAndResizeByKeys();
        return true;
      default: return false;
    }
  }
  if (event.IsKey()) {
    // Tab and Shift+Tab move the focus among the window's views only after they declined the key.
    if (IsTab(event.key)) return SelectNext(true);
    if (IsShiftTab(event.key)) return SelectNext(false);
  }
  return false;
}

}  // namespace qv::tui
