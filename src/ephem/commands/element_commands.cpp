// Load, Save, Discard, Display and Edit Elements. Load Elements takes a designation as well
// as a file name: a name that is no file and reads as a designation ("433", "2024 AB1",
// "C/2025 A1") loads the object's elements from the orbit store.
#include <optional>
#include <string>

#include "core/settings.h"
#include "core/shell_services.h"
#include "ephem/commands/element_dialogs.h"
#include "ephem/commands/element_directory.h"
#include "ephem/commands/ephem_commands.h"
#include "ephem/constants.h"
#include "ephem/equinox.h"
#include "ephem/orbit_type.h"
#include "ephem/orbits/designation.h"
#include "platform/host/files.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"
#include "platform/textui/file_dialog.h"

namespace qv {

namespace {

const std::string kCentre(1, tui::kCentreText);

// The elements of an element file, as Load Elements reads them.
void ReadElementFile(const std::string& file) {
  DiscardElements();
  if (const std::optional<std::string> message = Elem.Read(file)) {
    tui::ErrorBox(*message);
  }
  if (!Elem.Valid) {
    Shell().Status("No Orbital Elements loaded.");
    return;
  }
  if (Elem.T0 != 2000.0f) Elem.ChangeAequinox(EquinoxJulianDate(Elem.T0), JD2000);
  Shell().Status("Orbital Elements loaded.");
}

}  // namespace

std::string DesignationTyped(const std::string& file, const std::string& directory) {
  if (FileExists(file) || file.rfind(directory, 0) != 0) return "";
  const std::string typed = file.substr(directory.size());
  return orbits::ReadDesignation(typed) ? typed : "";
}

void LoadElements() {
  std::string designation;  // what was typed, when it names no file but an object
  {
    DirectoryScope inElementDirectory(InitData.EphemPath);
    const std::string file = tui::AskFileName(InitData.EphemExt, "Load Elements", tui::kFileOKButton, hlLoadElem);
    if (file.empty()) return;
    designation = DesignationTyped(file, CurrentDirectory());
    if (designation.empty()) {
      ReadElementFile(file);
      return;
    }
  }
  // Outside the element directory again: the store's path is relative to the settings.
  if (const std::optional<std::string> error = LoadStoreElements(designation)) {
    tui::ErrorBox(*error);
    Shell().Status("No Orbital Elements loaded.");
    return;
  }
  Shell().Status("Orbital Elements of " + Elem.Name + " loaded from the orbit store.");
}

void SaveElements() {
  DirectoryScope inElementDirectory(InitData.EphemPath);
  const std::string file = tui::AskFileName(InitData.EphemExt, "Save Elements", tui::kFileOKButton, hlLoadElem);
  if (file.empty()) return;
  if (ReadOnlyFile(file).IsOpen() &&
      tui::MessageBox(kCentre + "File already exists. Overwrite?",
                      tui::kMessageConfirmation | tui::kButtonsYesNo) != tui::kCmYes) {
    return;
  }
  // The path changes only with a complete file, so that elements that were entered and
  // could not be written are still offered for saving when they are discarded.
  if (!Elem.Write(file)) {
    tui::ErrorBox("Cannot write " + file + ".\rOrbital Elements not saved.");
    return;
  }
  Elem.Path = file;
  Shell().Status("Orbital Elements saved.");
}

void DiscardElements() {
  if (Elem.Valid && Elem.Path == kNewElementsPath &&
      tui::MessageBox(kCentre + "Orbital Elements not saved.\r" + kCentre + "Save them now ?",
                      tui::kMessageWarning | tui::kButtonsYesNo) == tui::kCmYes) {
    SaveElements();
  }
  Elem.Valid = false;
  Elem.Name.clear();
  Elem.ShortName.clear();
  Elem.Source.clear();
  Shell().Status(" ");
}

void DisplayElements() {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return;
  std::unique_ptr<tui::Dialog> dialog = DisplayOrbitalElem(Elem);
  program->ExecView(*dialog);
}

void EditElements(bool comet) {
  if (EditOrbitalElem(comet, Elem) != tui::kCmOK) return;
  Elem.Path = kNewElementsPath;
  Shell().Status("Orbital Elements stored.");
}

}  // namespace qv
