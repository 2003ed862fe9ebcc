#include "catalogues/catalogue_ui.h"

#include "platform/base/counted_string.h"

namespace qv {

namespace {

// Runs without a screen: a missing file is skipped (there is nobody to change a disc),
// a malformed line or a damaged file only ends what is read of it.
class Unattended final : public CatalogueUi {
 public:
  bool AskSkipMissingFile(const std::string&, int, int) override { return true; }
  void ReportColumnError(const std::string&, int, int, int) override {}
  void ReportDamagedFile(const std::string&, const std::string&, int, int) override {}
};

Unattended unattended;
CatalogueUi* installed = nullptr;

}  // namespace

CatalogueUi& UnattendedCatalogueUi() { return unattended; }

CatalogueUi& ActiveCatalogueUi() { return installed ? *installed : unattended; }

void InstallCatalogueUi(CatalogueUi* ui) { installed = ui; }

ScopedCatalogueUi::ScopedCatalogueUi(CatalogueUi& ui) : previous_(installed) { installed = &ui; }

ScopedCatalogueUi::~ScopedCatalogueUi() { installed = previous_; }

bool FileNotFound(const std::string& name, int x, int y) {
  return ActiveCatalogueUi().AskSkipMissingFile(LimitLength(name, kMaxPromptNameLength), x, y);
}

}  // namespace qv
