#include "options/directory_settings.h"

#include <dirent.h>

#include "platform/host/paths.h"

namespace qv {

namespace {

// Expands, ends and checks one stored directory; notes it in `missing` when it cannot be
// searched.
void StoreDirectory(std::string& setting, const std::string& typed, std::vector<std::string>& missing) {
  setting = ExpandPath(typed);
  if (!DirExists(setting)) missing.push_back(setting);
}

}  // namespace

bool DirExists(std::string& Path) {
  if (!Path.empty() && Path.back() != '/') Path += '/';
  DIR* directory = ::opendir(Path.empty() ? "." : Path.c_str());
  if (directory == nullptr) return false;
  ::closedir(directory);
  return true;
}

DirectoryInputs DirectoryInputsOf(const InitDataType& init) {
  return {init.CCDPath, init.CCDExt, init.EphemPath, init.EphemExt,
          init.MergePath(init.GSCPath1, init.GSCPath2, false)};
}

std::vector<std::string> StoreDirectories(InitDataType& init, const DirectoryInputs& inputs) {
  std::vector<std::string> missing;
  StoreDirectory(init.CCDPath, inputs.ccdPath, missing);
  init.CCDExt = inputs.ccdExt;
  StoreDirectory(init.EphemPath, inputs.ephemPath, missing);
  init.EphemExt = inputs.ephemExt;

  // The selector is appended as the name part of the line: a root typed without its "/"
  // would lose its last component to it.
  const std::string selector = init.CatalogSelector();
  std::string drives = inputs.drives;
  if (!drives.empty() && drives.back() != '/') drives += '/';
  std::string path1;
  std::string path2;
  init.SplitPath(drives + selector, path1, path2);
  StoreDirectory(init.GSCPath1, path1, missing);
  if (path2.empty()) {
    init.GSCPath2.clear();
  } else {
    StoreDirectory(init.GSCPath2, path2, missing);
  }
  return missing;
}

}  // namespace qv
