#include "app/shell/desktop_catalogue_ui.h"

#include "platform/screen/screen.h"
#include "platform/textui/message_box.h"
#include "platform/textui/static_text.h"

namespace qv {

namespace {

constexpr unsigned char kEsc = 27;

void ErrorBox(const std::string& text) {
  tui::MessageBox(std::string(1, tui::kCentreText) + text, tui::kMessageError | tui::kButtonOK);
}

}  // namespace

bool DesktopCatalogueUi::AskSkipMissingFile(const std::string& name, int x, int y) {
  if (TheScreen().InGraphicsMode()) return AskSkipMissingFileOnGraphics(name, x, y);
  ErrorBox("Cannot open file " + name + ".");
  return true;
}

bool DesktopCatalogueUi::EscapePressed() {
  Screen& screen = TheScreen();
  return screen.KeyPressed() && screen.ReadKey().character == kEsc;
}

void DesktopCatalogueUi::ReportColumnError(const std::string& name, int column, int x, int y) {
  if (TheScreen().InGraphicsMode()) {
    ReportColumnErrorOnGraphics(name, column, x, y);
    return;
  }
  ErrorBox("Error reading data for " + name + ".");
}

bool DesktopCatalogueUi::AskSkipMissingFileOnGraphics(const std::string&, int, int) { return true; }

void DesktopCatalogueUi::ReportColumnErrorOnGraphics(const std::string&, int, int, int) {}

}  // namespace qv
