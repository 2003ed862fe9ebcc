/*
 * Keeps the child views in one vector that sets the draw order, the mouse hit order (in reverse)
 * and the Tab order of SelectNext, plus a second vector of the views the group must delete. The
 * current view holds the focus inside the group, and views hear of focus changes only while the
 * group itself is focused. Execute loops: it fetches an event, handles it and repaints, until
 * EndModal sets an end state.
 */
#include "platform/textui/group.h"

#include <algorithm>

#include "platform/textui/event_loop.h"

namespace qv::tui {

Group::~Group() {
  // Owned views are destroyed first; borrowed ones are only let go.
  for (View* view : views_) view->owner_ = nullptr;
  for (View* view : owned_) delete view;
}

void Group::InsertView(View* view, bool owned) {
  if (view->owner_ != nullptr) view->owner_->Remove(view);
  view->owner_ = this;
  views_.push_back(view);
  if (owned) owned_.push_back(view);
  if (SelectOnInsert(*view)) SetCurrent(view);
  DrawView();
}

// Unlike Remove, this tells no view about focus and picks no new current view; a view the group
// owned is no longer deleted by it.
void Group::Detach(View* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  if (current_ == view) current_ = nullptr;
  auto owned = std::find(owned_.begin(), owned_.end(), view);
  if (owned != owned_.end()) owned_.erase(owned);
  view->owner_ = nullptr;
}

void Group::Remove(View* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  if (current_ == view) {
    // Clearing first lets the leaving view get FocusChanged(false) while it is still in the list.
    SetCurrent(nullptr);
    // The topmost other selectable view takes over.
    for (auto r = views_.rbegin(); r != views_.rend(); ++r) {
      if (*r != view && (*r)->selectable() && (*r)->visible()) {
        SetCurrent(*r);
        break;
      }
    }
  }
  // The view is found again instead of reusing `it`, because the focus calls above run view code
  // in between.
  views_.erase(std::find(views_.begin(), views_.end(), view));
  view->owner_ = nullptr;
  auto owned = std::find(owned_.begin(), owned_.end(), view);
  if (owned != owned_.end()) {
    owned_.erase(owned);
    delete view;
  }
  DrawView();
}

void Group::BringToFront(View* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  views_.push_back(view);
  DrawView();
}

void Group::SendToBack(View* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  views_.insert(views_.begin(), view);
  DrawView();
}

void Group::SetCurrent(View* view) {
  if (current_ == view) return;
  // The old view loses focus before the new one gains it.
  const bool wasFocused = focused();
  View* previous = current_;
  current_ = view;
  if (wasFocused && previous != nullptr) previous->FocusChanged(false);
  if (wasFocused && view != nullptr) view->FocusChanged(true);
  DrawView();
}

void Group::FocusChanged(bool focused) {
  if (current_ != nullptr) current_->FocusChanged(focused);
}

bool Group::SelectNext(bool forward) {
  if (views_.empty()) return false;
  const int n = static_cast<int>(views_.size());
  int start = static_cast<int>(std::find(views_.begin(), views_.end(), current_) - views_.begin());
  // With no current view, the first step lands on index 0 going forward or on the last index going
  // back.
  if (start == n) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // Adding n keeps the index non-negative, since % can be negative in C++: with n = 3, start 0
    // and one step backward, ((-1 % 3) + 3) % 3 = 2. Step n returns to the current view, so a lone
    // selectable view still gives true.
    View* candidate = views_[((start + (forward ? step : -step)) % n + n) % n];
    if (candidate->selectable() && candidate->visible()) {
      if (candidate != current_) SetCurrent(candidate);
      return true;
    }
  }
  return false;
}

void Group::Draw(Canvas& canvas) {
  DrawBackground(canvas);
  for (View* view : views_) {
    if (!view->visible()) continue;
    Canvas sub = canvas.Sub(view->bounds());
    view->Draw(sub);
  }
}

std::optional<Point> Group::CursorPosition() const {
  if (current_ == nullptr || !current_->visible()) return {};
  auto p = current_->CursorPosition();
  if (!p) return {};
  const Point local{p->x + current_->bounds().a.x, p->y + current_->bounds().a.y};
  if (!extent().Contains(local)) return {};
  return local;
}

bool Group::OfferToOthers(const UiEvent& event) {
  phase_ = Phase::kPostProcess;
  bool handled = false;
  // A copy: a handler may insert or remove views.
  const std::vector<View*> others = views_;
  for (View* view : others) {
    if (view == current_ || !view->visible() || !view->enabled()) continue;
    if (view->HandleEvent(event)) {
      handled = true;
      break;
    }
  }
  phase_ = Phase::kFocused;
  return handled;
}

bool Group::HandleEvent(const UiEvent& event) {
  switch (event.kind) {
    case EventKind::kKey:
    case EventKind::kCommand:
      if (current_ != nullptr && current_->visible() && current_->HandleEvent(event)) return true;
      // Unhandled commands stop here; only keys go on to the other views.
      return event.kind == EventKind::kKey && OfferToOthers(event);
    case EventKind::kMouseDown:
    case EventKind::kMouseUp:
    case EventKind::kMouseMove:
      for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        View* view = *it;
        if (!view->ContainsMouse(event.mouse)) continue;
        // A disabled view under the pointer still swallows the event, so views beneath it never
        // see it.
        if (!view->enabled()) return true;
        if (event.kind == EventKind::kMouseDown && view->selectable() && view != current_) view->Select();
        return view->HandleEvent(event);
      }
      return false;
    case EventKind::kBroadcast: {
      bool handled = false;
      const std::vector<View*> all = views_;
      // The handler is called before `||` is tested, so every view gets the broadcast even after
      // one has handled it.
      for (View* view : all) handled = view->HandleEvent(event) || handled;
      return handled;
    }
    case EventKind::kNothing: break;
  }
  return false;
}

bool Group::Valid(Command command) {
  if (command == kCmCancel) return true;
  const std::vector<View*> all = views_;
  for (View* view : all) {
    if (!view->Valid(command)) return false;
  }
  return true;
}

void Group::SetBounds(const Rect& bounds) {
  // The size change is taken before View::SetBounds overwrites the old size. Example: the group
  // grows 10 columns wider; a child with only kGrowHiX stretches 10 wider, and one with kGrowLoX
  // and kGrowHiX moves 10 right.
  const int dw = bounds.width() - width();
  const int dh = bounds.height() - height();
  View::SetBounds(bounds);
  if (dw == 0 && dh == 0) return;
  for (View* view : views_) {
    Rect r = view->bounds();
    if (view->growMode & kGrowLoX) r.a.x += dw;
    if (view->growMode & kGrowHiX) r.b.x += dw;
    if (view->growMode & kGrowLoY) r.a.y += dh;
    if (view->growMode & kGrowHiY) r.b.y += dh;
    if (!(r == view->bounds())) view->SetBounds(r);
  }
}

Command Group::Execute() {
  EventLoop* loop = CurrentEventLoop();
  // Without an event loop the run counts as cancelled.
  if (loop == nullptr) return kCmCancel;
  const bool wasModal = modal_;
  modal_ = true;
  endState_ = kCmNone;
  loop->Repaint();
  while (endState_ == kCmNone) {
    const UiEvent event = loop->NextEvent();
    HandleEvent(event);
    loop->Repaint();
  }
  // Restoring modal_ and clearing endState_ leave an outer Execute, and the next run, unaffected.
  modal_ = wasModal;
  const Command result = endState_;
  endState_ = kCmNone;
  return result;
}

}  // namespace qv::tui
