// The desktop: the area between the menu bar and the status line, filled with its pattern,
// holding the windows. Inserting a window selects it and brings it to the top. The desktop
// takes the window commands that concern all windows: next window (F6), previous window,
// tile and cascade, and selects window n on Alt+n.
#pragma once

#include <vector>

#include "platform/textui/group.h"
#include "platform/textui/window.h"

namespace qv::tui {

class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);

  // The windows from the bottom to the top.
  std::vector<Window*> Windows() const;
  // The window with number n (1..9), or nullptr.
  Window* WindowNumbered(int n) const;
  // Selects `window` and brings it to the top.
  void SelectWindow(Window* window);
  // Places the windows that may be tiled side by side over the whole desktop.
  void Tile();
  // Places them one over the other, each one row and column further in.
  void Cascade();
  // Sends the top window to the bottom and selects the one below it.
  void NextWindow();
  void PreviousWindow();
  // Puts a view in the middle of the desktop.
  void Centre(View& view) const;

  bool HandleEvent(const UiEvent& event) override;

 protected:
  void DrawBackground(Canvas& canvas) override;
  bool SelectOnInsert(const View& view) const override { return view.selectable(); }

 private:
  std::vector<Window*> TileableWindows() const;
};

}  // namespace qv::tui
