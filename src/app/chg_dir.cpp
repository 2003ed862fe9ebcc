#include "app/chg_dir.h"

#include "platform/host/files.h"

namespace qv {

void ChgDir(const std::string& Dir) {
  std::string directory = Dir;
  // The root keeps its separator.
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  ChangeDirectory(directory);
}

}  // namespace qv
