// A long piece of work that reads many catalogue files (a frame's solution, a stack, a series)
// goes on without those that are missing and says once, at its end, which they were, instead
// of stopping at each with a prompt.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "catalogues/catalogue_ui.h"

namespace qv {

class MissingCatalogueFiles final : public CatalogueUi {
 public:
  // A malformed line or a damaged file is still reported through `others`.
  explicit MissingCatalogueFiles(CatalogueUi& others) : others_(others) {}
  // Keeps the name (once) and skips the file. Safe from several threads.
  bool AskSkipMissingFile(const std::string& name, int x, int y) override;
  void ReportColumnError(const std::string& name, int column, int x, int y) override {
    others_.ReportColumnError(name, column, x, y);
  }
  void ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) override {
    others_.ReportDamagedFile(name, reason, x, y);
  }
  // The files skipped, in the order first met.
  std::vector<std::string> names() const;

 private:
  CatalogueUi& others_;
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
};

// The one message about the files skipped ("" when none was): a line each, the longest lists
// cut with the count of the rest.
std::string MissingCatalogueFilesText(const std::vector<std::string>& names);

}  // namespace qv
