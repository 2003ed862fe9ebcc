// A view: a rectangle of cells on the screen that draws itself and handles events. Views
// live in groups (their owners); a group draws its views in order, later ones on top, and
// offers them events (see group.h).
//
// Drawing: the whole screen is repainted from the application down whenever something
// changed (80 x 25 cells cost nothing), so views only say how they look (Draw) and ask for a
// repaint (DrawView) after a change; nothing is ever left half drawn or hidden behind.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/textui/canvas.h"
#include "platform/textui/colours.h"
#include "platform/textui/event.h"
#include "platform/textui/geometry.h"

namespace qv::tui {

class Group;

// How a view follows its owner's size when the owner is resized: each flag moves one edge
// by the owner's change of width (x edges) or height (y edges).
enum GrowMode : std::uint8_t {
  kGrowLoX = 1,
  kGrowLoY = 2,
  kGrowHiX = 4,
  kGrowHiY = 8,
  kGrowAll = 15,
};

class View {
 public:
  explicit View(const Rect& bounds) : bounds_(bounds) {}
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // ---- Geometry ---------------------------------------------------------------------------
  // In the owner's coordinates.
  const Rect& bounds() const { return bounds_; }
  // Moves or resizes the view; a group passes the change of size on to its views.
  virtual void SetBounds(const Rect& bounds);
  Rect extent() const { return {0, 0, bounds_.width(), bounds_.height()}; }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  // Where the view's (0, 0) lies on the screen.
  Point ScreenOrigin() const;
  Point ToLocal(Point screen) const;
  bool ContainsMouse(Point screen) const;
  std::uint8_t growMode = 0;

  // ---- Ownership and state ------------------------------------------------------------------
  Group* owner() const { return owner_; }
  bool visible() const { return visible_; }
  void Show();
  void Hide();
  // A selectable view can take the focus (controls, windows); static texts and labels cannot.
  bool selectable() const { return selectable_ && enabled_; }
  void SetSelectable(bool selectable) { selectable_ = selectable; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The current view of its owner.
  bool selected() const;
  // Selected all the way up to the application: keys reach it first.
  bool focused() const;
  // Makes the view the current one of its owner (and the owner of its owner ...).
  void Select();
  // Called when the view gains or loses the focus.
  virtual void FocusChanged(bool focused) { (void)focused; }

  // ---- Drawing and events -------------------------------------------------------------------
  virtual void Draw(Canvas& canvas) = 0;
  // Asks for a repaint of the screen after the current event.
  void DrawView() const;
  // Where the text cursor stands while the view has the focus (view coordinates), or nothing
  // for no cursor.
  virtual std::optional<Point> CursorPosition() const { return {}; }
  // Returns true when the view handled the event.
  virtual bool HandleEvent(const UiEvent& event) {
    (void)event;
    return false;
  }
  // Whether the view agrees to `command` ending its dialog; a view that refuses says why
  // and takes the focus. Cancel is always agreed to.
  virtual bool Valid(Command command) {
    (void)command;
    return true;
  }

  // The colours of the window the view lies in (grey outside any window).
  virtual const ColourScheme& scheme() const;

 private:
  friend class Group;
  Rect bounds_;
  Group* owner_ = nullptr;
  bool visible_ = true;
  bool selectable_ = false;
  bool enabled_ = true;
};

}  // namespace qv::tui
