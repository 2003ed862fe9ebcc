// The colours of the classic blue desktop. Windows come in three colour schemes (blue, cyan,
// grey; dialogs are grey). A scheme is shared by every window that uses it, so a window type
// that changes an entry (the status window draws its passive frame in the active colour)
// changes it for all windows of that scheme, as the program expects.
// Attributes are background << 4 | foreground.
#pragma once

#include <cstdint>

namespace qv::tui {

using Attribute = std::uint8_t;

// The application's own rows: desktop, menu bar and menu boxes, status line.
struct AppColours {
  static constexpr unsigned char kDesktopPattern = 176;  // light shade
  static constexpr Attribute kDesktop = 0x71;
  static constexpr Attribute kMenuNormal = 0x70;
  static constexpr Attribute kMenuDisabled = 0x78;
  static constexpr Attribute kMenuShortcut = 0x74;
  static constexpr Attribute kMenuSelected = 0x20;
  static constexpr Attribute kMenuSelectedDisabled = 0x28;
  static constexpr Attribute kMenuSelectedShortcut = 0x24;
};

enum class WindowPalette : std::uint8_t { kBlue, kCyan, kGrey };

struct ColourScheme {
  Attribute interior;        // the window's background and its static texts
  Attribute framePassive;
  Attribute frameActive;
  Attribute frameIcon;       // close and zoom icons, window number
  Attribute scrollBar;       // page area and arrows
  Attribute scrollThumb;
  Attribute scrollerNormal;  // text of a scroller (file viewer)
  Attribute scrollerSelected;
  Attribute labelNormal;
  Attribute labelSelected;   // the label of the focused control
  Attribute labelShortcut;
  Attribute buttonNormal;
  Attribute buttonDefault;
  Attribute buttonSelected;
  Attribute buttonDisabled;
  Attribute buttonShortcut;
  Attribute buttonShadow;
  Attribute clusterNormal;
  Attribute clusterSelected;
  Attribute clusterShortcut;
  Attribute clusterDisabled;
  Attribute inputNormal;
  Attribute inputSelected;   // selected text of an input line
  Attribute inputArrows;
  Attribute historyArrow;
  Attribute historySides;
  Attribute listNormal;
  Attribute listFocused;     // the focused item of the focused list
  Attribute listSelected;    // the focused item of a list without the focus
};

// The shared scheme of a palette; changes are seen by every window of that palette.
ColourScheme& SchemeOf(WindowPalette palette);
// Puts the three schemes back as they were at start (for tests).
void ResetSchemes();

}  // namespace qv::tui
