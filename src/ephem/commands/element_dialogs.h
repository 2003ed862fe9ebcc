// The two dialogs of the element commands: the entry form and the summary.
#pragma once

#include <memory>

#include "ephem/orbit_type.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/input_line.h"

namespace qv {

// The entry form of a comet's or a minor planet's elements. On OK (and only then) the
// fields are written into `elements`; returns the command that closed the form. OK is
// refused, with a message naming the field, for fields that give no orbit. Its Store button
// fills the fields from the orbit store with the object whose designation the name field holds.
tui::Command EditOrbitalElem(bool comet, OrbitType& elements);

// The read-only summary of `elements`, ready to be executed.
std::unique_ptr<tui::Dialog> DisplayOrbitalElem(OrbitType elements);

// The "~n~ -> a" button of the entry form: it reads its input line as a mean daily motion
// (degrees per day), writes the semimajor axis of that motion back, and disables itself;
// anything but a number above 0 makes it beep.
class nTOaButton : public tui::Button {
 public:
  nTOaButton(const tui::Rect& bounds, tui::InputLine* input);
  void Press() override;

  tui::InputLine* Input;
};

}  // namespace qv
