/*
 * Base view plumbing. A single process-wide event loop pointer lets views post commands and ask
 * for repaints. Screen coordinates come from walking the owner chain. Hiding, disabling and
 * selecting are delegated to the owning group. DrawView does not draw the view alone; it asks the
 * loop to repaint the whole screen.
 */
#include "platform/textui/view.h"

#include "platform/textui/event_loop.h"
#include "platform/textui/group.h"

namespace qv::tui {

namespace {
EventLoop* installedLoop = nullptr;
}  // namespace

EventLoop* CurrentEventLoop() { return installedLoop; }
void InstallEventLoop(EventLoop* loop) { installedLoop = loop; }

void PostCommand(Command command, const void* info) {
  // kCmNone is dropped; with no loop installed nothing is posted.
  if (installedLoop != nullptr && command != kCmNone) installedLoop->PutEvent(UiEvent::MakeCommand(command, info));
}

void RepaintScreen() {
  if (installedLoop != nullptr) installedLoop->Repaint();
}

View::~View() {
  // Detaching on destruction keeps the owner from holding a pointer to a dead view.
  if (owner_ != nullptr) owner_->Detach(this);
}

void View::SetBounds(const Rect& bounds) { bounds_ = bounds; }

Point View::ScreenOrigin() const {
  Point p = bounds_.a;
  // Adds each owner's top-left corner. Example: a view at (2,1) in a window at (10,5) on a group
  // at (0,0) gets (12,6).
  for (const Group* g = owner_; g != nullptr; g = g->owner()) {
    p.x += g->bounds().a.x;
    p.y += g->bounds().a.y;
  }
  return p;
}

Point View::ToLocal(Point screen) const {
  const Point origin = ScreenOrigin();
  return {screen.x - origin.x, screen.y - origin.y};
}

bool View::ContainsMouse(Point screen) const { return visible_ && extent().Contains(ToLocal(screen)); }

void View::Show() {
  visible_ = true;
  DrawView();
}

void View::Hide() {
  visible_ = false;
  // A hidden current view hands the selection on; if no other view can take it, the owner is left
  // with no current view.
  if (owner_ != nullptr && owner_->current() == this) owner_->SelectNext(true);
  if (owner_ != nullptr && owner_->current() == this) owner_->SetCurrent(nullptr);
  DrawView();
}

void View::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && owner_ != nullptr && owner_->current() == this) owner_->SelectNext(true);
  DrawView();
}

bool View::selected() const { return owner_ != nullptr && owner_->current() == this; }

bool View::focused() const {
  // The view with no owner ends the chain and counts as focused, so focus is true only when every
  // owner up the chain is selected.
  if (owner_ == nullptr) return true;  // the application itself
  return selected() && owner_->focused();
}

void View::Select() {
  if (owner_ == nullptr) return;
  // The owner is selected first, so the whole chain up to the top becomes current.
  owner_->Select();
  owner_->SetCurrent(this);
}

void View::DrawView() const { RepaintScreen(); }

const ColourScheme& View::scheme() const {
  if (owner_ != nullptr) return owner_->scheme();
  // A view with no owner falls back to the grey scheme.
  return SchemeOf(WindowPalette::kGrey);
}

}  // namespace qv::tui
