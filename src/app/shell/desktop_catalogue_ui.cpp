#include "app/shell/desktop_catalogue_ui.h"

#include "platform/textui/message_box.h"

namespace qv {

bool DesktopCatalogueUi::AskSkipMissingFile(const std::string& name, int x, int y) {
  tui::ErrorBox("Cannot open file " + name + ".");
  return true;
}

void DesktopCatalogueUi::ReportColumnError(const std::string& name, int column, int x, int y) {
  tui::ErrorBox("Error reading data for " + name + ".");
}

}  // namespace qv
