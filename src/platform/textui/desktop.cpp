/*
 * Manages the windows a Group holds: it finds them by type among its views, reorders and selects
 * them, and arranges them by tiling or cascading. HandleEvent raises a clicked window before the
 * Group routes the click, and handles window commands and Alt+digit only when no child took the
 * event, and not at all while a modal window is current.
 */
#include "platform/textui/desktop.h"

#include <cmath>

#include "platform/textui/key_text.h"

namespace qv::tui {

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  SetSelectable(true);
  growMode = kGrowHiX | kGrowHiY;
}

void Desktop::DrawBackground(Canvas& canvas) {
  canvas.Fill(extent(), AppColours::kDesktopPattern, AppColours::kDesktop);
}

std::vector<Window*> Desktop::Windows() const {
  std::vector<Window*> windows;
  for (View* view : views()) {
    if (auto* w = dynamic_cast<Window*>(view)) windows.push_back(w);
  }
  return windows;
}

Window* Desktop::WindowNumbered(int n) const {
  for (Window* w : Windows()) {
    if (w->number() == n && w->visible()) return w;
  }
  return nullptr;
}

void Desktop::SelectWindow(Window* window) {
  if (window == nullptr || !window->selectable()) return;
  BringToFront(window);
  SetCurrent(window);
}

std::vector<Window*> Desktop::TileableWindows() const {
  std::vector<Window*> windows;
  for (Window* w : Windows()) {
    if (w->tileable() && w->visible() && w->selectable()) windows.push_back(w);
  }
  return windows;
}

void Desktop::Tile() {
  const std::vector<Window*> windows = TileableWindows();
  const int n = static_cast<int>(windows.size());
  if (n == 0) return;
  // As many columns as rows or one more; the columns to the right take the extra windows.
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int w = width();
  const int h = height();
  int index = 0;
  for (int column = 0; column < columns; ++column) {
    const int remainingColumns = columns - column;
    // Each column takes the remaining windows divided by the remaining columns, rounded up.
    // Example: 5 windows give ceil(sqrt 5) = 3 columns of 2, 2 and 1 rows; on an 80-column desktop
    // the column edges are 0, 26, 53 and 80.
    const int rows = (n - index + remainingColumns - 1) / remainingColumns;
    const int x1 = w * column / columns;
    const int x2 = w * (column + 1) / columns;
    for (int row = 0; row < rows; ++row) {
      const int y1 = h * row / rows;
      const int y2 = h * (row + 1) / rows;
      // Top window in the top-left place.
      windows[n - 1 - index]->SetBounds(Rect(x1, y1, x2, y2));
      ++index;
    }
  }
  DrawView();
}

void Desktop::Cascade() {
  const std::vector<Window*> windows = TileableWindows();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    // Window i, counted from the bottom, starts at (i,i) and reaches the desktop's far corner, so
    // the top window is the one set furthest in.
    windows[i]->SetBounds(Rect(i, i, width(), height()));
  }
  DrawView();
}

void Desktop::NextWindow() {
  std::vector<Window*> windows;
  for (Window* w : Windows()) {
    if (w->selectable() && w->visible()) windows.push_back(w);
  }
  if (windows.size() < 2) return;
  Window* top = windows.back();
  SendToBack(top);
  // The window that was second from the top, now on top after the old top was sent back.
  SelectWindow(windows[windows.size() - 2]);
}

// Selects the bottom-most selectable, visible window; SelectWindow brings it to the top, which
// undoes NextWindow's rotation.
void Desktop::PreviousWindow() {
  for (Window* w : Windows()) {
    if (w->selectable() && w->visible()) {
      SelectWindow(w);
      return;
    }
  }
}

// Integer halves of the spare room: a 50-wide view on an 80-wide desktop gets x = 15.
void Desktop::Centre(View& view) const {
  const int x = (width() - view.width()) / 2;
  const int y = (height() - view.height()) / 2;
  view.SetBounds(Rect(x, y, x + view.width(), y + view.height()));
}

bool Desktop::HandleEvent(const UiEvent& event) {
  // A modal window keeps every event to itself.
  if (auto* w = dynamic_cast<Window*>(current()); w != nullptr && w->modal()) return Group::HandleEvent(event);
  if (event.kind == EventKind::kMouseDown) {
    // Only the topmost view under the mouse counts; if it is no selectable window, nothing is
    // raised.
    for (auto it = views().rbegin(); it != views().rend(); ++it) {
      if ((*it)->ContainsMouse(event.mouse)) {
        if (auto* w = dynamic_cast<Window*>(*it); w != nullptr && w->selectable()) BringToFront(w);
        break;
      }
    }
  }
  if (Group::HandleEvent(event)) return true;
  if (event.kind == EventKind::kCommand) {
    switch (event.command) {
      case kCmNext: NextWindow(); return true;
      case kCmPrev: PreviousWindow(); return true;
      case kCmTile: Tile(); return true;
      case kCmCascade: Cascade(); return true;
      default: return false;
    }
  }
  if (event.IsKey()) {
    if (const int n = AltDigitOf(event.key); n != 0) {
      if (Window* w = WindowNumbered(n)) {
        SelectWindow(w);
        return true;
      }
    }
  }
  return false;
}

}  // namespace qv::tui
