#include "core/data_files.h"

#include <unistd.h>

#include <filesystem>

#include "platform/host/paths.h"

namespace qv {

namespace {

std::string ExecutableDirectory() {
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return SplitPath(std::string_view(buffer, static_cast<std::size_t>(length))).directory;
}

}  // namespace

std::vector<std::string> DataFileCandidates(const std::string& name) {
  std::vector<std::string> candidates = {name};
  const std::string executableDir = ExecutableDirectory();
  if (!executableDir.empty()) {
    candidates.push_back(executableDir + "data/" + name);
    candidates.push_back(executableDir + name);
    // Installed: bin/quelvara beside share/quelvara/, wherever the prefix is.
    const std::filesystem::path installed = executableDir + "../share/quelvara/" + name;
    candidates.push_back(installed.lexically_normal().string());
  }
  // The source tree's data serve the programs of the build tree only: an installed program
  // keeps to its installation, wherever the tree it was built from is.
  const std::string buildTree = QUELVARA_BUILD_DIR;
  if (executableDir.rfind(buildTree, 0) == 0) {
    candidates.push_back(std::string(QUELVARA_DATA_DIR) + name);
  }
  return candidates;
}

std::optional<std::string> FindDataFile(const std::string& name) {
  for (const std::string& candidate : DataFileCandidates(name)) {
    if (std::optional<std::string> path = FindIgnoringCase(candidate)) return path;
  }
  return std::nullopt;
}

}  // namespace qv
