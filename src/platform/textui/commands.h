// Command numbers of the framework. Commands are 16-bit numbers; the program's own start at
// 100. A dialog or message box returns the command that closed it.
#pragma once

#include <cstdint>

namespace qv::tui {

using Command = std::uint16_t;

inline constexpr Command kCmNone = 0;     // a button with command 0 does nothing when pressed
// Asked of a view just built (Program::ValidView): could it be built? Same number as kCmNone.
inline constexpr Command kCmValid = 0;
inline constexpr Command kCmQuit = 1;     // ends the application's event loop
inline constexpr Command kCmMenu = 3;     // opens the menu bar (F10)
inline constexpr Command kCmClose = 4;    // closes the focused window (Alt+F3)
inline constexpr Command kCmZoom = 5;     // zooms the focused window (F5)
inline constexpr Command kCmResize = 6;   // moves and resizes the focused window by keys (Ctrl+F5)
inline constexpr Command kCmNext = 7;     // selects the next window (F6)
inline constexpr Command kCmPrev = 8;     // selects the previous window (Shift+F6)
inline constexpr Command kCmOK = 10;
inline constexpr Command kCmCancel = 11;
inline constexpr Command kCmYes = 12;
// No: a command of its own, so a Yes/No/Cancel box can tell No from Cancel. A Yes/No box
// closed by Esc or its close icon returns kCmCancel; callers that ask "Yes?" test for kCmYes.
inline constexpr Command kCmNo = 13;
inline constexpr Command kCmTile = 25;
inline constexpr Command kCmCascade = 26;
inline constexpr Command kCmChangeDir = 35;

// Broadcasts of the framework.
inline constexpr Command kCmRecordHistory = 60;  // a dialog ends with anything but Cancel

}  // namespace qv::tui
