// The directories of the settings as the "Directories" dialog edits them: the image and
// element directories with their file masks and the two catalogue roots.
#pragma once

#include <string>
#include <vector>

#include "core/settings.h"

namespace qv {

// Appends "/" to a non-empty `Path` that does not end in one (the caller's variable is
// changed, so the stored setting ends in "/") and tells whether the directory can be
// searched. An empty path is the current directory.
bool DirExists(std::string& Path);

// The five texts of the dialog.
struct DirectoryInputs {
  std::string ccdPath;
  std::string ccdExt;
  std::string ephemPath;
  std::string ephemExt;
  std::string drives;  // the catalogue roots joined by ";"
};

// What the dialog shows for `init`.
DirectoryInputs DirectoryInputsOf(const InitDataType& init);

// Stores the texts into `init` the way OK does: the directories expanded and ended by "/",
// the catalogue roots split (a plain-text catalogue selection becomes "*GSC*"). Returns, in
// the order they are checked, the directories that cannot be searched; they are stored all
// the same.
std::vector<std::string> StoreDirectories(InitDataType& init, const DirectoryInputs& inputs);

}  // namespace qv
