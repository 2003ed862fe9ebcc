/*
 * Records the names of missing catalogue files, once each and under a mutex, while other reports
 * are passed on unchanged. MissingCatalogueFilesText then turns the collected names into one
 * message.
 */
#include "catalogues/missing_catalogue_files.h"

#include <algorithm>

namespace qv {

namespace {

// As many names as a message box shows well.
constexpr std::size_t kNamesShown = 8;

}  // namespace

bool MissingCatalogueFiles::AskSkipMissingFile(const std::string& name, int, int) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A linear search keeps the order in which names were first met.
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  return true;
}

std::vector<std::string> MissingCatalogueFiles::names() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return names_;
}

std::string MissingCatalogueFilesText(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string text = names.size() == 1 ? "A catalogue file was not found,\rits stars are left out:"
                                       : "Catalogue files were not found,\rtheir stars are left out:";
  // Lines are separated by carriage returns; with 10 names, 8 are listed and then "and 2 more.".
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += "\r" + names[i];
  if (names.size() > kNamesShown) text += "\rand " + std::to_string(names.size() - kNamesShown) + " more.";
  return text;
}

}  // namespace qv
