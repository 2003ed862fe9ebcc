// The events the framework routes to its views: keys and mouse actions taken from the
// screen's queue, and commands and broadcasts that views and the application send each other.
// Events are values; a handler returns true when it handled the event.
#pragma once

#include <cstdint>

#include "platform/screen/events.h"
#include "platform/textui/commands.h"
#include "platform/textui/geometry.h"

namespace qv::tui {

enum class EventKind : std::uint8_t {
  kNothing,
  kKey,        // `key`
  kMouseDown,  // `mouse` (screen cells), `buttons`, `doubleClick`
  kMouseUp,
  kMouseMove,
  kCommand,    // `command`: goes along the focused chain
  kBroadcast,  // `command`, `info`: offered to every view
};

struct UiEvent {
  EventKind kind = EventKind::kNothing;
  KeyEvent key;
  Point mouse;
  std::uint8_t buttons = 0;
  bool doubleClick = false;
  Command command = kCmNone;
  const void* info = nullptr;

  static UiEvent Key(KeyEvent k) {
    UiEvent e;
    e.kind = EventKind::kKey;
    e.key = k;
    return e;
  }
  static UiEvent MakeCommand(Command c, const void* info = nullptr) {
    UiEvent e;
    e.kind = EventKind::kCommand;
    e.command = c;
    e.info = info;
    return e;
  }
  static UiEvent Broadcast(Command c, const void* info = nullptr) {
    UiEvent e = MakeCommand(c, info);
    e.kind = EventKind::kBroadcast;
    return e;
  }
  // The framework's form of an event of the screen's queue.
  static UiEvent FromScreen(const Event& event);

  bool IsKey() const { return kind == EventKind::kKey; }
  bool IsMouse() const {
    return kind == EventKind::kMouseDown || kind == EventKind::kMouseUp || kind == EventKind::kMouseMove;
  }
  bool IsCommand(Command c) const { return kind == EventKind::kCommand && command == c; }
};

}  // namespace qv::tui
