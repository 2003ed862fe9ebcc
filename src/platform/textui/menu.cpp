/*
 * Builds menu items and searches menu trees. FindShortcut walks submenus depth first for a key
 * binding whose command is enabled. FindHotkeyItem finds the item of one level whose marked hotkey
 * matches a letter.
 */
#include "platform/textui/menu.h"

#include "platform/textui/key_text.h"

namespace qv::tui {

MenuItem MenuItem::Command(std::string text, tui::Command command, std::string keyText,
                           std::optional<KeyEvent> key) {
  MenuItem item;
  item.text = std::move(text);
  item.command = command;
  item.keyText = std::move(keyText);
  item.key = key;
  return item;
}

MenuItem MenuItem::Separator() { return MenuItem{}; }

MenuItem MenuItem::Submenu(std::string text, std::vector<MenuItem> items) {
  MenuItem item;
  item.text = std::move(text);
  item.submenu = std::move(items);
  return item;
}

tui::Command FindShortcut(const std::vector<MenuItem>& menus, const KeyEvent& key,
                          const std::function<bool(tui::Command)>& enabled) {
  for (const MenuItem& item : menus) {
    if (item.IsSubmenu()) {
      // A match inside a submenu wins over later items of this level, which gives menu order.
      if (const tui::Command c = FindShortcut(item.submenu, key, enabled); c != kCmNone) return c;
    } else if (item.key && item.command != kCmNone && SameKey(key, *item.key) && enabled(item.command)) {
      return item.command;
    }
  }
  return kCmNone;
}

int FindHotkeyItem(const std::vector<MenuItem>& items, char hotkey) {
  // A zero letter returns -1 at once, before any item is compared.
  if (hotkey == 0) return -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].IsSeparator() && HotkeyOf(items[i].text) == hotkey) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace qv::tui
