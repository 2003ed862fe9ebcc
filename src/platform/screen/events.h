// The values that travel through the screen's one event queue: keys as the PC keyboard gives
// them and mouse actions in the coordinates of the current mode.
#pragma once

#include <cstdint>

namespace qv {

// Bits of the keyboard shift state, as the PC BIOS keeps them.
enum ShiftBits : std::uint8_t {
  kShiftRight = 0x01,
  kShiftLeft = 0x02,
  kShiftAny = kShiftRight | kShiftLeft,
  kCtrl = 0x04,
  kAlt = 0x08,
};

// One key press. Ordinary keys carry their CP437 character and the scan code of the key;
// extended keys (function keys, cursor keys, Alt+letter ...) carry character 0 and the scan
// code that tells them apart (see keys.h).
struct KeyEvent {
  unsigned char character = 0;
  std::uint8_t scanCode = 0;
  std::uint8_t shiftState = 0;  // ShiftBits at the moment of the press

  bool IsExtended() const { return character == 0; }
  // The 16-bit BIOS key code: scan code in the high byte, character in the low byte.
  std::uint16_t Code() const { return static_cast<std::uint16_t>(scanCode << 8 | character); }
  bool operator==(const KeyEvent&) const = default;
};

enum MouseButtons : std::uint8_t {
  kLeftButton = 0x01,
  kRightButton = 0x02,
  kMiddleButton = 0x04,
};

enum class MouseAction : std::uint8_t { kDown, kUp, kMove };

// A mouse action. x and y are character cells (0..79, 0..24) in text mode and pixels in a
// graphics mode, already limited to the confinement rectangle.
struct MouseEvent {
  MouseAction action = MouseAction::kMove;
  int x = 0;
  int y = 0;
  std::uint8_t buttons = 0;      // buttons held after the action (MouseButtons bits)
  std::uint8_t changed = 0;      // for kDown/kUp: the button that went down or up
  bool doubleClick = false;      // kDown: second press of the same button in quick succession
  std::uint8_t shiftState = 0;   // ShiftBits at the moment of the action
  bool operator==(const MouseEvent&) const = default;
};

struct Event {
  enum class Kind : std::uint8_t { kKey, kMouse };
  Kind kind = Kind::kKey;
  KeyEvent key;      // valid when kind == kKey
  MouseEvent mouse;  // valid when kind == kMouse

  static Event Key(KeyEvent k) { return Event{Kind::kKey, k, {}}; }
  static Event Mouse(MouseEvent m) { return Event{Kind::kMouse, {}, m}; }
  bool IsKey() const { return kind == Kind::kKey; }
  bool IsMouse() const { return kind == Kind::kMouse; }
};

}  // namespace qv
