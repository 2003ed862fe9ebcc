/*
 * Runs the menu bar as its own modal loop. RunMenu pulls events from the current event loop and
 * keeps a stack of open levels in levels_: index 0 is the bar, and each later level is a drop-down
 * box in screen cells. It returns once an enabled command is chosen or the menu is left. Draw
 * paints the bar and its highlighted entry, while DrawPopups paints the open boxes. HandleEvent
 * starts RunMenu from a click, from kCmMenu or from an Alt hotkey, resolves item shortcuts, and
 * posts the resulting command.
 */
#include "platform/textui/menu_bar.h"

#include <algorithm>

#include "platform/screen/keys.h"
#include "platform/textui/command_set.h"
#include "platform/textui/event_loop.h"
#include "platform/textui/key_text.h"

namespace qv::tui {

namespace {

constexpr unsigned char kSubmenuMark = 16;  // right-pointing triangle

// Separators can never be chosen; submenus always can, and commands only while enabled.
bool Choosable(const MenuItem& item) {
  return !item.IsSeparator() && (item.IsSubmenu() || CommandEnabled(item.command));
}

}  // namespace

MenuBar::MenuBar(const Rect& bounds, std::vector<MenuItem> menus) : View(bounds), menus_(std::move(menus)) {
  growMode = kGrowHiX;
}

void MenuBar::SetMenus(std::vector<MenuItem> menus) {
  menus_ = std::move(menus);
  DrawView();
}

int MenuBar::ItemColumn(int index) const {
  int x = 1;
  // Entries start at column 1, and each takes its text width plus a blank on either side. E.g. two
  // entries of display length 4 start at columns 1 and 7.
  for (int i = 0; i < index; ++i) x += ItemWidth(i);
  return x;
}

int MenuBar::ItemWidth(int index) const { return DisplayLength(menus_[index].text) + 2; }

Rect MenuBar::BoxFor(const std::vector<MenuItem>& items, Point corner) const {
  int textWidth = 0;
  int keyWidth = 0;
  for (const MenuItem& item : items) {
    textWidth = std::max(textWidth, DisplayLength(item.text));
    keyWidth = std::max(keyWidth, item.IsSubmenu() ? 1 : DisplayLength(item.keyText));
  }
  // The inner width holds a blank, the text and a blank. When any item has key text or a submenu
  // mark, it also holds two blanks and the widest key. E.g. text 14 and key 5 give inner 2+14+2+5
  // = 23, so the box is 25 wide.
  const int inner = 2 + textWidth + (keyWidth > 0 ? 2 + keyWidth : 0);
  const int w = inner + 2;
  const int h = static_cast<int>(items.size()) + 2;
  // The box is pushed left and up to fit on screen, leaving the bottom row free, then kept at or
  // right of column 0 and below the bar row.
  int x = std::min(corner.x, kTextColumns - w);
  int y = std::min(corner.y, kTextRows - 1 - h);
  x = std::max(x, 0);
  y = std::max(y, 1);
  return Rect(x, y, x + w, y + h);
}

void MenuBar::Draw(Canvas& canvas) {
  canvas.Fill(extent(), ' ', AppColours::kMenuNormal);
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    // An entry is highlighted only while the menu runs, because levels_ is empty otherwise.
    const bool highlighted = !levels_.empty() && levels_[0].selected == i;
    const bool enabled = Choosable(menus_[i]);
    Attribute normal = enabled ? AppColours::kMenuNormal : AppColours::kMenuDisabled;
    Attribute hot = enabled ? AppColours::kMenuShortcut : AppColours::kMenuDisabled;
    if (highlighted) {
      normal = enabled ? AppColours::kMenuSelected : AppColours::kMenuSelectedDisabled;
      hot = enabled ? AppColours::kMenuSelectedShortcut : AppColours::kMenuSelectedDisabled;
    }
    const int x = ItemColumn(i);
    canvas.Put(x, 0, ' ', normal);
    // The trailing blank is placed after the cells MarkedText reports as written.
    const int n = canvas.MarkedText(x + 1, 0, menus_[i].text, normal, hot);
    canvas.Put(x + 1 + n, 0, ' ', normal);
  }
}

void MenuBar::DrawBox(Canvas& canvas, const Level& level) const {
  const Rect& r = level.box;
  const Attribute frame = AppColours::kMenuNormal;
  const int w = r.width();
  const int h = r.height();
  Canvas box = canvas.Sub(r);
  box.Fill(Rect(0, 0, w, h), ' ', frame);
  for (int x = 1; x < w - 1; ++x) {
    box.Put(x, 0, 196, frame);
    box.Put(x, h - 1, 196, frame);
  }
  for (int y = 1; y < h - 1; ++y) {
    box.Put(0, y, 179, frame);
    box.Put(w - 1, y, 179, frame);
  }
  box.Put(0, 0, 218, frame);
  box.Put(w - 1, 0, 191, frame);
  box.Put(0, h - 1, 192, frame);
  box.Put(w - 1, h - 1, 217, frame);
  const auto& items = *level.items;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[i];
    const int y = i + 1;
    if (item.IsSeparator()) {
      box.Put(0, y, 195, frame);
      for (int x = 1; x < w - 1; ++x) box.Put(x, y, 196, frame);
      box.Put(w - 1, y, 180, frame);
      continue;
    }
    const bool enabled = Choosable(item);
    const bool highlighted = level.selected == i;
    Attribute normal = enabled ? AppColours::kMenuNormal : AppColours::kMenuDisabled;
    Attribute hot = enabled ? AppColours::kMenuShortcut : AppColours::kMenuDisabled;
    if (highlighted) {
      normal = enabled ? AppColours::kMenuSelected : AppColours::kMenuSelectedDisabled;
      hot = enabled ? AppColours::kMenuSelectedShortcut : AppColours::kMenuSelectedDisabled;
    }
    box.Fill(Rect(1, y, w - 1, y + 1), ' ', normal);
    box.MarkedText(2, y, item.text, normal, hot);
    if (item.IsSubmenu()) {
      // A submenu shows its mark near the right edge in place of key text.
      box.Put(w - 3, y, kSubmenuMark, normal);
    } else if (!item.keyText.empty()) {
      box.Text(w - 2 - DisplayLength(item.keyText), y, item.keyText, normal);
    }
  }
}

void MenuBar::DrawPopups(Canvas& screenCanvas) const {
  // Level 0 is the bar, which Draw paints, so boxes start at level 1, each deeper box over the
  // earlier ones.
  for (std::size_t i = 1; i < levels_.size(); ++i) DrawBox(screenCanvas, levels_[i]);
}

void MenuBar::OpenSubmenu() {
  Level& top = levels_.back();
  // Nothing opens when the top level has no selection or its item is a command.
  if (top.selected < 0) return;
  const MenuItem& item = (*top.items)[top.selected];
  if (!item.IsSubmenu()) return;
  Point corner;
  if (levels_.size() == 1) {
    const Point origin = ScreenOrigin();
    // The first box hangs below its bar entry, one column left, so item texts two cells in line up
    // with the entry's text.
    corner = {origin.x + ItemColumn(top.selected) - 1, origin.y + 1};
  } else {
    // A nested box opens two columns inside its parent, with its top frame one row below the
    // chosen item.
    corner = {top.box.a.x + 2, top.box.a.y + top.selected + 2};
  }
  Level level{&item.submenu, BoxFor(item.submenu, corner), -1};
  // Starting from -1, a step of 1 selects the first item that is not a separator.
  MoveSelection(level, 1);
  levels_.push_back(level);
}

void MenuBar::MoveSelection(Level& level, int step) {
  const int n = static_cast<int>(level.items->size());
  if (n == 0) return;
  int i = level.selected;
  for (int tries = 0; tries < n; ++tries) {
    // With no selection, the search starts at the first item going forward or the last going back;
    // otherwise it wraps. E.g. n=4, i=0, step -1 gives ((-1)%4+4)%4 = 3. If every item is a
    // separator, the selection stays unchanged.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
    if (!(*level.items)[i].IsSeparator()) {
      level.selected = i;
      return;
    }
  }
}

int MenuBar::BarItemAt(Point screen) const {
  const Point p = ToLocal(screen);
  if (p.y != 0) return -1;
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    if (p.x >= ItemColumn(i) && p.x < ItemColumn(i) + ItemWidth(i)) return i;
  }
  return -1;
}

int MenuBar::BoxItemAt(const Level& level, Point screen) const {
  // Only cells inside the frame count. The row offset from the first inner row is the item index,
  // and separator rows give -1.
  const Rect inner = level.box.Grown(-1, -1);
  if (!inner.Contains(screen)) return -1;
  const int i = screen.y - inner.a.y;
  return (*level.items)[i].IsSeparator() ? -1 : i;
}

tui::Command MenuBar::RunMenu(int index, bool dropDown) {
  EventLoop* loop = CurrentEventLoop();
  if (loop == nullptr || menus_.empty()) return kCmNone;
  // The bar index is limited to the menu's size, and levels_ restarts with the bar alone.
  levels_.assign(1, Level{&menus_, Rect(), std::clamp(index, 0, static_cast<int>(menus_.size()) - 1)});
  if (dropDown) OpenSubmenu();
  tui::Command result = kCmNone;
  bool done = false;
  // A submenu item opens its box, and a disabled command is ignored so the loop goes on.
  auto choose = [&](const MenuItem& item) {
    if (item.IsSubmenu()) {
      OpenSubmenu();
    } else if (CommandEnabled(item.command)) {
      result = item.command;
      done = true;
    }
  };
  // Moving to a neighbouring bar entry closes every box and wraps around the bar. It drops the new
  // menu down only if one was open.
  auto switchMenu = [&](int step) {
    const bool wasOpen = levels_.size() > 1;
    levels_.resize(1);
    const int n = static_cast<int>(menus_.size());
    levels_[0].selected = ((levels_[0].selected + step) % n + n) % n;
    if (wasOpen) OpenSubmenu();
  };
  while (!done) {
    // Each wait is preceded by a repaint so the boxes show the current selection.
    loop->Repaint();
    const UiEvent e = loop->NextEvent();
    if (e.IsKey()) {
      const KeyEvent& k = e.key;
      Level& top = levels_.back();
      const bool inBar = levels_.size() == 1;
      if (IsEsc(k)) {
        if (inBar) done = true;
        else levels_.pop_back();
      } else if (IsExtendedKey(k, scancode::kLeft)) {
        // Left closes a nested box, but from the first box or the bar it moves to the previous bar
        // entry.
        if (levels_.size() > 2) levels_.pop_back();
        else switchMenu(-1);
      } else if (IsExtendedKey(k, scancode::kRight)) {
        if (!inBar && top.selected >= 0 && (*top.items)[top.selected].IsSubmenu()) OpenSubmenu();
        else switchMenu(1);
      } else if (IsExtendedKey(k, scancode::kDown) || IsExtendedKey(k, scancode::kUp)) {
        if (inBar) OpenSubmenu();
        else MoveSelection(top, IsExtendedKey(k, scancode::kDown) ? 1 : -1);
      } else if (IsExtendedKey(k, scancode::kHome) && !inBar) {
        top.selected = -1;
        MoveSelection(top, 1);
      } else if (IsExtendedKey(k, scancode::kEnd) && !inBar) {
        top.selected = -1;
        MoveSelection(top, -1);
      } else if (IsEnter(k)) {
        if (inBar) OpenSubmenu();
        else if (top.selected >= 0) choose((*top.items)[top.selected]);
      } else if (const char alt = AltLetterOf(k); alt != 0 || inBar) {
        const char letter = alt != 0 ? alt : static_cast<char>(std::toupper(k.character));
        const int i = FindHotkeyItem(menus_, letter);
        if (i >= 0) {
          levels_.assign(1, Level{&menus_, Rect(), i});
          OpenSubmenu();
        }
      } else if (const int i = FindHotkeyItem(*top.items, static_cast<char>(std::toupper(k.character)));
                 i >= 0 && k.character != 0) {
        // Inside a box, a plain letter selects the item with that hotkey and chooses it at once.
        top.selected = i;
        choose((*top.items)[i]);
      }
      continue;
    }
    if (!e.IsMouse()) continue;
    // The deepest level under the pointer.
    bool hit = false;
    // Boxes are checked from the deepest up, and a hit closes every box deeper than the one under
    // the pointer.
    for (int l = static_cast<int>(levels_.size()) - 1; l >= 1 && !hit; --l) {
      if (!levels_[l].box.Contains(e.mouse)) continue;
      hit = true;
      levels_.resize(l + 1);
      const int i = BoxItemAt(levels_[l], e.mouse);
      if (i < 0) break;
      // Releasing over an item chooses it. Pressing or dragging only selects it, opening submenus
      // as the pointer passes.
      if (e.kind == EventKind::kMouseUp) {
        levels_[l].selected = i;
        choose((*levels_[l].items)[i]);
      } else if (e.kind == EventKind::kMouseDown || e.buttons != 0) {
        levels_[l].selected = i;
        if ((*levels_[l].items)[i].IsSubmenu()) OpenSubmenu();
      }
    }
    if (hit) continue;
    const int bar = BarItemAt(e.mouse);
    if (bar >= 0 && (e.kind == EventKind::kMouseDown || e.buttons != 0)) {
      // Pressing or dragging onto a bar entry reopens that menu unless it is already the open one.
      // A press outside the bar and the boxes ends the menu with no command.
      if (levels_.size() == 1 || levels_[0].selected != bar) {
        levels_.assign(1, Level{&menus_, Rect(), bar});
        OpenSubmenu();
      }
    } else if (bar < 0 && e.kind == EventKind::kMouseDown) {
      done = true;
    }
  }
  // Clearing levels_ before the final repaint removes the boxes and the bar highlight.
  levels_.clear();
  loop->Repaint();
  return result;
}

bool MenuBar::HandleEvent(const UiEvent& event) {
  if (event.kind == EventKind::kMouseDown) {
    const int i = BarItemAt(event.mouse);
    if (i >= 0) {
      // The chosen command, or kCmNone, is posted after the menu closes.
      PostCommand(RunMenu(i, true));
      return true;
    }
    return false;
  }
  if (event.IsCommand(kCmMenu)) {
    PostCommand(RunMenu(0, false));
    return true;
  }
  if (event.IsKey()) {
    if (const char alt = AltLetterOf(event.key); alt != 0) {
      const int i = FindHotkeyItem(menus_, alt);
      if (i >= 0) {
        PostCommand(RunMenu(i, true));
        return true;
      }
    }
    // Keys that are not menu hotkeys are matched against item shortcuts.
    const tui::Command c = FindShortcut(menus_, event.key, CommandEnabled);
    if (c != kCmNone) {
      PostCommand(c);
      return true;
    }
  }
  return false;
}

}  // namespace qv::tui
