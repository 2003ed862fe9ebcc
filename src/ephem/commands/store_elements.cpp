// Elements from Orbit Store: the elements of one object taken by designation from the store
// of the MPC's orbits, so that no published elements need typing.
#include <optional>
#include <string>

#include "core/report_settings.h"
#include "core/shell_services.h"
#include "ephem/commands/ephem_commands.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/known_objects.h"
#include "ephem/orbits/orbit_store.h"
#include "platform/textui/button.h"
#include "platform/textui/dialog.h"
#include "platform/textui/labelled_input.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"

namespace qv {

namespace {

constexpr int kDesignationLength = 24;

// The designation typed; nothing when the observer cancels.
std::optional<std::string> AskStoreDesignation(const std::string& last) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return std::nullopt;
  tui::Dialog dialog(50, 9, "Elements from Orbit Store");
  tui::InputLine* line = tui::AddLabelledInput(dialog, tui::Rect(3, 2, 16, 3), "~D~esignation:",
                                               tui::Rect(16, 2, 44, 3), kDesignationLength, nullptr, last);
  dialog.Add<tui::Button>(tui::Rect(11, 5, 23, 7), "O~K~", tui::kCmOK, tui::kButtonDefault);
  dialog.Add<tui::Button>(tui::Rect(25, 5, 37, 7), "Cancel", tui::kCmCancel);
  if (program->ExecView(dialog) != tui::kCmOK) return std::nullopt;
  return line->data();
}

}  // namespace

std::optional<std::string> LoadStoreElements(const std::string& typed) {
  const std::optional<orbits::Designation> designation = orbits::ReadDesignation(typed);
  if (!designation) return "\"" + typed + "\" is no designation\r(433, 2024 AB1, C/2025 A1, 1P ...).";
  std::string error;
  const std::optional<orbits::CatalogueOrbit> orbit =
      orbits::TheKnownObjects().Find(ReportSettings.OrbitStore, *designation, error);
  if (!orbit) return error;
  DiscardElements();
  Elem = orbits::ElementsOf(*orbit);
  // Not typed, so nothing to offer for saving when they are discarded.
  Elem.Path = ReportSettings.OrbitStore;
  return std::nullopt;
}

void StoreElements() {
  static std::string last;
  for (;;) {
    const std::optional<std::string> typed = AskStoreDesignation(last);
    if (!typed) return;
    last = *typed;
    const std::optional<std::string> error = LoadStoreElements(*typed);
    if (!error) break;
    tui::ErrorBox(*error);
  }
  Shell().Status("Orbital Elements of " + Elem.Name + " loaded from the orbit store.");
}

}  // namespace qv
