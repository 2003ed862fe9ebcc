/*
 * Offers the catalogues of kCatalogues and a plain-text catalogue as radio buttons, and turns the
 * choice into a selection string. A list item gives its mask and sets the magnitude limit to that
 * item's default. The last item hands over to a file dialog, whose path is checked by opening it.
 * DoSetCatalog runs SetStarCatalog on the settings' catalogue and limit, then reports the result
 * through CatalogueMessage. The dialog is rebuilt on each pass of a loop, so an empty file choice
 * brings the list back with the same item marked.
 */
#include "catalogues/chart/catalogue_dialog.h"

#include <array>
#include <cstdio>

#include "catalogues/catalogue_selection.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "platform/base/counted_string.h"
#include "platform/textui/button.h"
#include "platform/textui/cluster.h"
#include "platform/textui/dialog.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/static_text.h"
#include "platform/textui/file_dialog.h"

namespace qv {

namespace {

// One radio button: its label, the selection string it stands for, and the magnitude limit that
// choosing it sets.
struct CatalogueItem {
  const char* text;
  std::string_view mask;
  float mag;
};

// The catalogues on disc, then the item of a text catalogue. The dialog grows with the list.
const std::array<CatalogueItem, 9> kCatalogues = {{
    {"HST-~G~SC", kMaskGSC, 17},
    {"USNO-A1.0", kMaskUSNOA1, 24},
    {"USNO-SA1.0", kMaskUSNOSA1, 24},
    {"USNO-~A~2.0", kMaskUSNOA2, 24},
    {"USNO-~S~A2.0", kMaskUSNOSA2, 24},
    {"ESA-~T~ycho", kMaskTycho, 12},
    {"USNO-A~C~T", kMaskACT, 12},
    {"~U~CAC4", kMaskUCAC4, 16},
    {"Gaia ~D~R3", kMaskGaia3, 18},
}};
// The index after the list, here 9, is the plain-text item.
constexpr int kOtherItem = static_cast<int>(kCatalogues.size());
constexpr const char* kOtherText = "~O~ther (ASCII)";
constexpr std::size_t kMaxCatalogArgument = 79;

// Finds the button to mark for a selection: the index of the equal mask, else kOtherItem, so any
// file path marks the plain-text item.
int ItemOf(const std::string& selection) {
  for (std::size_t i = 0; i < kCatalogues.size(); ++i) {
    if (selection == kCatalogues[i].mask) return static_cast<int>(i);
  }
  return kOtherItem;
}

}  // namespace

std::string CatalogueMessage(const std::string& selection) {
  if (!selection.empty() && selection[0] == '*') return "Using " + GetCatalogName(selection) + " Catalogue.";
  return "Using Star Catalogue " + selection;
}

void DoSetCatalog() {
  InitData.StarCatalog =
      LimitLength(SetStarCatalog(InitData.StarCatalog, InitData.Mag, kCatalogueHistory), kMaxCatalogSelectionLength);
  Shell().Status(CatalogueMessage(InitData.StarCatalog));
}

std::string SelectOtherCatalogue(int HistoryId) {
  const std::string name = tui::AskFileName("*.CAT", "Star Catalogue", tui::kFileOpenButton, HistoryId);
  if (name.empty()) return "";
  // The file is opened only to prove that it can be read, and is closed again at once.
  std::FILE* file = std::fopen(name.c_str(), "r");
  if (file == nullptr) {
    tui::ErrorBox("Can not access " + name + ".");
    return "";
  }
  std::fclose(file);
  return name;
}

std::string SetStarCatalog(const std::string& Catalog, float& Mag, int HistoryId) {
  tui::Program* program = tui::Program::Current();
  if (program == nullptr) return Catalog;
  // Cancel returns this shortened copy rather than `Catalog` itself.
  const std::string old = LimitLength(Catalog, kMaxCatalogArgument);
  std::string current = old;
  int marked = ItemOf(current);
  for (;;) {
    // One row for each item, the buttons below them.
    const int rows = kOtherItem + 1;
    // With ten rows the dialog is 16 high. The radio buttons take rows 2 to 12, and OK and Cancel
    // take rows 13 to 15.
    tui::Dialog dialog(26, rows + 6, "Star Catalog");
    std::vector<std::string> items;
    for (const CatalogueItem& item : kCatalogues) items.emplace_back(item.text);
    items.emplace_back(kOtherText);
    auto* buttons = dialog.Add<tui::RadioButtons>(tui::Rect(3, 2, 22, 2 + rows), items);
    buttons->SetValue(marked);
    dialog.Add<tui::Button>(tui::Rect(2, rows + 3, 12, rows + 5), "O~K~", tui::kCmOK, tui::kButtonDefault);
    dialog.Add<tui::Button>(tui::Rect(13, rows + 3, 23, rows + 5), "Cancel", tui::kCmCancel);
    buttons->Select();
    if (program->ExecView(dialog) != tui::kCmOK) return old;
    marked = buttons->value();
    if (marked >= 0 && marked < kOtherItem) {
      // Mag changes only here; the plain-text path leaves the caller's limit as it was.
      Mag = kCatalogues[static_cast<std::size_t>(marked)].mag;
      return std::string(kCatalogues[static_cast<std::size_t>(marked)].mask);
    }
    const std::string chosen = SelectOtherCatalogue(HistoryId);
    if (!chosen.empty()) return chosen;
    // No file chosen: the choice is not taken, the catalogue dialog comes back.
  }
}

}  // namespace qv
