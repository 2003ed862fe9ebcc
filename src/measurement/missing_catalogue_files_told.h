// Work of the window that reads many catalogue files (F7's solution, a stack, a series): the
// missing ones are skipped while it runs, and the observer is told of them in one box at its
// end rather than asked at each.
#pragma once

#include <string>
#include <utility>

#include "catalogues/missing_catalogue_files.h"
#include "measurement/measurement_dialogs.h"

namespace qv {

template <typename Work>
auto TellingMissingCatalogueFiles(Work&& work) {
  MissingCatalogueFiles missing(ActiveCatalogueUi());
  const ScopedCatalogueUi installed(missing);
  auto result = std::forward<Work>(work)();
  const std::string text = MissingCatalogueFilesText(missing.names());
  if (!text.empty()) MeasurementWarning(text);
  return result;
}

}  // namespace qv
