/*
 * Reports the catalogue readers' problems on the text desktop, each in an error box that names the
 * file concerned.
 */
#include "app/shell/desktop_catalogue_ui.h"

#include "platform/textui/message_box.h"

namespace qv {

// Nothing is asked: the box only tells the user, and the answer is true whatever happens.
bool DesktopCatalogueUi::AskSkipMissingFile(const std::string& name, int x, int y) {
  tui::ErrorBox("Cannot open file " + name + ".");
  return true;
}

void DesktopCatalogueUi::ReportColumnError(const std::string& name, int column, int x, int y) {
  tui::ErrorBox("Error reading data for " + name + ".");
}

void DesktopCatalogueUi::ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) {
  tui::ErrorBox("File " + name + " is damaged:\r" + reason);
}

}  // namespace qv
