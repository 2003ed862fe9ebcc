// The "Star Catalog" dialog and the catalogue command of the Options menu: one of the
// catalogues on disc, each with its default magnitude limit, or a plain-text catalogue
// chosen in a file dialog.
#pragma once

#include <string>


namespace qv {

// The history list of the catalogue file dialog (it shares the catalogue command's number).
inline constexpr int kCatalogueHistory = 126;

// The catalogue command: the dialog on the catalogue and limit of the settings, and the
// choice reported in the status window.
void DoSetCatalog();

// Runs the dialog on `Catalog`: the new selection after OK, `Catalog` after Cancel. A
// catalogue chosen from the list also sets `Mag` to its default limit.
std::string SetStarCatalog(const std::string& Catalog, float& Mag, int HistoryId);

// The file dialog for a plain-text catalogue: the full path of a file that can be read, or
// empty (cancelled, or the file cannot be opened, which the observer is told).
std::string SelectOtherCatalogue(int HistoryId);

// The status message for a selection: "Using GSC Catalogue." or "Using Star Catalogue " and
// the path.
std::string CatalogueMessage(const std::string& selection);

}  // namespace qv
