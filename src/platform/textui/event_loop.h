// What views need of the running application without knowing it: the next event (for the
// loops that follow a mouse drag), posting a command, and a repaint. The application
// installs itself here while it exists.
#pragma once

#include "platform/textui/event.h"

namespace qv::tui {

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // The next event, waiting for it (idle processing runs while nothing arrives).
  virtual UiEvent NextEvent() = 0;
  // Queues an event (a command a button sends); it comes before any new input.
  virtual void PutEvent(const UiEvent& event) = 0;
  // Repaints the whole screen now.
  virtual void Repaint() = 0;
};

// The installed loop, or nullptr when no application runs.
EventLoop* CurrentEventLoop();
void InstallEventLoop(EventLoop* loop);

// Shortcuts that do nothing without an application.
void PostCommand(Command command, const void* info = nullptr);
void RepaintScreen();

}  // namespace qv::tui
