// A group: a view made of views. It draws them in order (later ones on top, each clipped to
// its own bounds and the group's), and routes events:
//   - keys and commands to its current (focused) view first, then, when that did not handle
//     them, to the other views in the post-process phase (buttons, labels and clusters take
//     their hotkeys there), then to the group's own handling;
//   - mouse events to the topmost view under the pointer, which a press selects;
//   - broadcasts to every view.
// A group can run modally (Execute): it then gets every event until EndModal.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/textui/view.h"

namespace qv::tui {

enum class Phase : std::uint8_t { kFocused, kPostProcess };

class Group : public View {
 public:
  explicit Group(const Rect& bounds) : View(bounds) {}
  ~Group() override;

  // Inserts a view the group owns, on top of the others. The first selectable view becomes
  // the current one.
  template <typename T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    InsertView(raw, true);
    view.release();
    return raw;
  }
  // Builds and inserts a view: group.Add<Button>(Rect(...), "O~K~", kCmOK, kButtonDefault).
  template <typename T, typename... Args>
  T* Add(Args&&... args) {
    return Insert(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Inserts a view the caller keeps owning (a dialog executed from a routine's stack).
  void InsertBorrowed(View& view) { InsertView(&view, false); }
  // Takes a view out; an owned view is destroyed.
  void Remove(View* view);
  // Takes a view out without destroying or redrawing anything (a view being destroyed).
  void Detach(View* view);
  // Moves a view to the top (drawn last) or the bottom of the others.
  void BringToFront(View* view);
  void SendToBack(View* view);

  const std::vector<View*>& views() const { return views_; }
  View* current() const { return current_; }
  // Makes `view` (one of the group's, or nullptr) the current view.
  void SetCurrent(View* view);
  // Selects the next (or previous) selectable view in insertion order; false when none.
  bool SelectNext(bool forward);
  Phase phase() const { return phase_; }

  void Draw(Canvas& canvas) override;
  bool HandleEvent(const UiEvent& event) override;
  bool Valid(Command command) override;
  void SetBounds(const Rect& bounds) override;
  void FocusChanged(bool focused) override;
  std::optional<Point> CursorPosition() const override;

  // ---- Modal execution ----------------------------------------------------------------------
  // Runs the group modally until EndModal; returns the command given to EndModal.
  virtual Command Execute();
  void EndModal(Command command) { endState_ = command; }
  bool modal() const { return modal_; }

 protected:
  // Draws what lies under the group's views (window interiors, the desktop pattern).
  virtual void DrawBackground(Canvas& canvas) { (void)canvas; }
  // Whether a view inserted now should become the current one.
  virtual bool SelectOnInsert(const View& view) const { return current_ == nullptr && view.selectable(); }

 private:
  void InsertView(View* view, bool owned);
  bool OfferToOthers(const UiEvent& event);

  std::vector<View*> views_;
  std::vector<View*> owned_;
  View* current_ = nullptr;
  Phase phase_ = Phase::kFocused;
  Command endState_ = kCmNone;
  bool modal_ = false;
};

}  // namespace qv::tui
