#include "app/shell/desktop_catalogue_ui.h"


#include "platform/screen/screen.h"
#include "platform/textui/message_box.h"

namespace qv {

namespace {

constexpr unsigned char kEsc = 27;

}  // namespace

bool DesktopCatalogueUi::AskSkipMissingFile(const std::string& name, int x, int y) {
  tui::ErrorBox("Cannot open file " + name + ".");
  return true;
}

bool DesktopCatalogueUi::EscapePressed() {
  Screen& screen = TheScreen();
  return screen.KeyPressed() && screen.ReadKey().character == kEsc;
}

void DesktopCatalogueUi::ReportColumnError(const std::string& name, int column, int x, int y) {
  tui::ErrorBox("Error reading data for " + name + ".");
}

}  // namespace qv
