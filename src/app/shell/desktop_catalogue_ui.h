// The catalogue readers' prompts on the text desktop: a missing catalogue file and a
// malformed line of a text catalogue are reported in error boxes, and Esc is read from the
// keyboard without waiting.
// While the graphics screen is shown these prompts belong to graphics boxes; until those
// exist, the methods marked below answer as an unattended reader does (skip the file).
#pragma once

#include "catalogues/catalogue_ui.h"

namespace qv {

class DesktopCatalogueUi : public CatalogueUi {
 public:
  bool AskSkipMissingFile(const std::string& name, int x, int y) override;
  bool EscapePressed() override;
  void ReportColumnError(const std::string& name, int column, int x, int y) override;

 protected:
  // Graphics screen part.
  virtual bool AskSkipMissingFileOnGraphics(const std::string& name, int x, int y);
  virtual void ReportColumnErrorOnGraphics(const std::string& name, int column, int x, int y);
};

}  // namespace qv
