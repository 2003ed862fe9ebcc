/*
 * Finds the program's working directory and makes it the current directory.
 * ConfiguredWorkingDirectory reads the folder from the file that WorkingDirectoryConfigPath names,
 * or falls back to a folder in home. EnterWorkingDirectory then creates that folder when needed
 * and changes the process's current directory to it.
 */
#include "app/working_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

// Matched only at the very start of a line, with no spaces before or around the '='.
constexpr const char* kSettingKey = "WorkingDirectory=";

const char* const kNote =
    "This folder is Quelvara's working directory. The program keeps its settings\n"
    "(QUELVARA.INI, QUELVARA.ADD), its report files (CREPORT.TXT, ADES.PSV, ...) and its\n"
    "temporary files here when it is started from the desktop's menu.\n"
    "\n"
    "Another folder is chosen by the line\n"
    "    WorkingDirectory=/path/to/folder\n"
    "in ~/.config/quelvara/quelvara.conf. Started from a terminal, the program works in\n"
    "the current directory instead.\n";

std::string ExpandHome(const std::string& path, const std::string& home) {
  if (path == "~") return home;
  // "~/data" becomes home + "/data"; a "~" anywhere else stays as written.
  if (path.rfind("~/", 0) == 0) return home + path.substr(1);
  return path;
}

}  // namespace

std::string WorkingDirectoryConfigPath(const std::string& home, const std::string& configHome) {
  const std::string base = configHome.empty() ? home + "/.config" : configHome;
  return base + "/quelvara/quelvara.conf";
}

std::string ConfiguredWorkingDirectory(const std::string& home, const std::string& configHome) {
  std::ifstream config(WorkingDirectoryConfigPath(home, configHome));
  std::string line;
  std::string configured;
  while (std::getline(config, line)) {
    // Drops the carriage return that CRLF line endings leave.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The last matching line wins, and its value keeps any trailing spaces.
    if (line.rfind(kSettingKey, 0) == 0) configured = line.substr(std::strlen(kSettingKey));
  }
  if (configured.empty()) return home + "/Quelvara";
  return ExpandHome(configured, home);
}

bool EnterWorkingDirectory(const std::string& path, std::string& error) {
  std::error_code failure;
  const bool created = std::filesystem::create_directories(path, failure);
  if (failure) {
    error = "Cannot create the working directory " + path + ": " + failure.message();
    return false;
  }
  // Only a folder this call created gets the note, so an existing folder is left untouched; a
  // failed write goes unreported.
  if (created) std::ofstream(std::filesystem::path(path) / kWorkingDirectoryNoteName) << kNote;
  // The change is process-wide: relative paths opened afterwards resolve inside this folder.
  if (::chdir(path.c_str()) != 0) {
    error = "Cannot enter the working directory " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace qv
