// The menus as data: a menu bar is a list of submenus, each a list of items (commands,
// separators, nested submenus). Built from a table:
//
//   std::vector<MenuItem> menus = {
//     MenuItem::Submenu("~F~ile", {
//       MenuItem::Command("~L~oad Image...", cmLoadImage, "Alt+L", AltLetterKey('L')),
//       MenuItem::Separator(),
//       MenuItem::Command("E~x~it", kCmQuit, "Alt+X", AltLetterKey('X')),
//     }),
//   };
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/events.h"
#include "platform/textui/commands.h"

namespace qv::tui {

struct MenuItem {
  std::string text;               // with the hotkey between "~"; empty for a separator
  std::string keyText;            // shown at the right ("Alt+L")
  std::optional<KeyEvent> key;    // the shortcut
  tui::Command command = kCmNone;
  std::vector<MenuItem> submenu;  // not empty for a submenu

  static MenuItem Command(std::string text, tui::Command command, std::string keyText = {},
                          std::optional<KeyEvent> key = {});
  static MenuItem Separator();
  static MenuItem Submenu(std::string text, std::vector<MenuItem> items);

  bool IsSeparator() const { return text.empty(); }
  bool IsSubmenu() const { return !submenu.empty(); }
};

// The command of the first item, in menu order (depth first, top to bottom), whose shortcut
// is `key` and whose command `enabled` accepts; kCmNone when there is none. So a key bound
// to two items runs the first one that is enabled.
tui::Command FindShortcut(const std::vector<MenuItem>& menus, const KeyEvent& key,
                          const std::function<bool(tui::Command)>& enabled);

// The index of the item of `items` whose hotkey is `hotkey`, or -1.
int FindHotkeyItem(const std::vector<MenuItem>& items, char hotkey);

}  // namespace qv::tui
