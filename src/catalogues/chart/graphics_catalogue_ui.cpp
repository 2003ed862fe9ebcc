/*
 * Shows the catalogue readers' three reports as graphics text boxes over the chart while the
 * graphics screen is active, and passes each one unchanged to the desktop interface otherwise.
 * Each box is 30 pixels high and as wide as its text at a fixed number of pixels per character
 * plus 10.
 */
#include "catalogues/chart/graphics_catalogue_ui.h"

#include <algorithm>

#include "graphics/graph_app.h"
#include "graphics/text_box.h"
#include "platform/screen/screen.h"

namespace qv {

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

}  // namespace

bool GraphicsCatalogueUi::AskSkipMissingFile(const std::string& name, int x, int y) {
  if (!GraphicsActive()) return desktop_.AskSkipMissingFile(name, x, y);
  const std::string line1 = "File " + name + " not found.";
  // The width counts only the first line, at 3 pixels per character: a 20-character line gives a
  // box 70 pixels wide.
  const GraphTextBox box(x, y, 3 * Length(line1) + 10, 30,
                         {line1, "Change CD-ROM and press <ENTER>", "or press <Esc> to skip."});
  // The skip answer is the negation of what the wait reports.
  return !WaitForEnterOrEsc();
}

void GraphicsCatalogueUi::ReportColumnError(const std::string& name, int column, int x, int y) {
  if (!GraphicsActive()) {
    desktop_.ReportColumnError(name, column, x, y);
    return;
  }
  const std::string line1 = "Error in column " + std::to_string(column) + " reading";
  const std::string line2 = "Data for " + name + " !";
  // The width takes the longer of the two lines at 4 pixels per character plus 10: "Error in
  // column 12 reading" has 26 characters and gives 114 pixels.
  const int w = std::max(4 * Length(line1) + 10, 4 * Length(line2) + 10);
  const GraphTextBox box(x, y, w, 30, {line1, line2, "Press any key."});
  // The reader goes on only after a key, so the box stays over the chart until then.
  TheScreen().ReadKey();
}

void GraphicsCatalogueUi::ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) {
  if (!GraphicsActive()) {
    desktop_.ReportDamagedFile(name, reason, x, y);
    return;
  }
  const std::string line1 = "File " + name + " is damaged:";
  // The reason line can be longer than the first one, so it also counts towards the width.
  const int w = std::max(4 * Length(line1) + 10, 4 * Length(reason) + 10);
  const GraphTextBox box(x, y, w, 30, {line1, reason, "Press any key."});
  TheScreen().ReadKey();
}

}  // namespace qv
