// The catalogue readers' user interface on the real screen. While the graphics screen is
// shown (a chart is being drawn), a missing file, a malformed catalogue line and a damaged
// file are reported in graphics boxes over the chart. On the
// text desktop the same reports are message boxes of the text framework: they go to
// `desktop`, which the application hands in (until then UnattendedCatalogueUi()).
#pragma once

#include "catalogues/catalogue_ui.h"

namespace qv {

class GraphicsCatalogueUi final : public CatalogueUi {
 public:
  explicit GraphicsCatalogueUi(CatalogueUi& desktop) : desktop_(desktop) {}

  bool AskSkipMissingFile(const std::string& name, int x, int y) override;
  void ReportColumnError(const std::string& name, int column, int x, int y) override;
  void ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) override;

 private:
  CatalogueUi& desktop_;
};

}  // namespace qv
