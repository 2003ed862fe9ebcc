/*
 * Joins catalogue roots to relative names and tries two roots in turn until a file opens or the
 * observer skips it.
 */
#include "catalogues/catalogue_roots.h"

#include "catalogues/catalogue_ui.h"
#include "platform/host/paths.h"

namespace qv {

std::string JoinRoot(const std::string& root, const std::string& relative) {
  if (root.empty() || root.back() == '/') return root + relative;
  return root + "/" + relative;
}

bool OpenOnRoots(std::string root1, std::string root2, const std::string& relative,
                 const std::string& promptName, int x, int y,
                 const std::function<bool(const std::string& path)>& open,
                 std::string* usedRoot) {
  if (root2.empty()) root2 = root1;
  // Odd attempts use root1 and even ones root2. The loop has no bound and ends only when `open`
  // succeeds or FileNotFound returns true after a root2 attempt.
  for (int attempt = 1;; ++attempt) {
    const bool onSecondRoot = attempt % 2 == 0;
    const std::string& root = onSecondRoot ? root2 : root1;
    const std::optional<std::string> found = FindIgnoringCase(JoinRoot(root, relative));
    if (found && open(*found)) {
      if (usedRoot) *usedRoot = root;
      return true;
    }
    if (onSecondRoot && FileNotFound(promptName, x, y)) return false;
  }
}

}  // namespace qv
