// The menu bar on the top line. F10 (kCmMenu) highlights its first menu, Alt and a menu's
// hotkey opens that menu, a click opens the menu under the pointer. In an open menu the
// arrows move (disabled items are greyed and cannot be chosen), Enter or the item's hotkey
// chooses, Esc closes one level, Left and Right go to the neighbouring menu. The chosen
// command is posted as a command event. Shortcut keys of the items are resolved here too:
// the first enabled item in menu order with that key wins.
#pragma once

#include <vector>

#include "platform/textui/menu.h"
#include "platform/textui/view.h"

namespace qv::tui {

class MenuBar : public View {
 public:
  MenuBar(const Rect& bounds, std::vector<MenuItem> menus);

  const std::vector<MenuItem>& menus() const { return menus_; }
  void SetMenus(std::vector<MenuItem> menus);

  // Runs the menu from the menu `index`, dropped down or only highlighted; returns the
  // chosen command or kCmNone.
  tui::Command RunMenu(int index, bool dropDown);

  void Draw(Canvas& canvas) override;
  // Draws the open menu boxes over everything else (the application calls it last).
  void DrawPopups(Canvas& screenCanvas) const;
  bool HandleEvent(const UiEvent& event) override;

  // Column where the bar item `index` starts, and its width.
  int ItemColumn(int index) const;
  int ItemWidth(int index) const;

 private:
  struct Level {
    const std::vector<MenuItem>* items;
    Rect box;      // screen cells of the box (levels below the bar)
    int selected;
  };
  Rect BoxFor(const std::vector<MenuItem>& items, Point corner) const;
  void OpenSubmenu();
  void MoveSelection(Level& level, int step);
  int BarItemAt(Point screen) const;
  int BoxItemAt(const Level& level, Point screen) const;
  void DrawBox(Canvas& canvas, const Level& level) const;

  std::vector<MenuItem> menus_;
  std::vector<Level> levels_;  // empty while the menu is not running; [0] is the bar
};

}  // namespace qv::tui
