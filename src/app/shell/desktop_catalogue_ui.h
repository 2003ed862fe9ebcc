// The catalogue readers' prompts on the text desktop: a missing catalogue file and a
// malformed line of a text catalogue and a damaged catalogue file are reported in error boxes. The program puts the graphics screen's half
// (GraphicsCatalogueUi) in front of it.
#pragma once

#include "catalogues/catalogue_ui.h"

namespace qv {

class DesktopCatalogueUi : public CatalogueUi {
 public:
  bool AskSkipMissingFile(const std::string& name, int x, int y) override;
  void ReportColumnError(const std::string& name, int column, int x, int y) override;
  void ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) override;
};

}  // namespace qv
