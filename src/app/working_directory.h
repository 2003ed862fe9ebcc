// The folder the program works in when it is started from the desktop's menu: there the
// current directory is the home folder, and settings and reports would land among the user's
// own files. The folder is a setting of its own, outside the settings file it holds.
#pragma once

#include <string>

namespace qv {

// The note written into the working directory when the program creates it.
inline constexpr const char* kWorkingDirectoryNoteName = "QUELVARA-FOLDER.TXT";

// The file that keeps the working directory: `<configHome>/quelvara/quelvara.conf`, where
// `configHome` is $XDG_CONFIG_HOME, or ~/.config without it.
std::string WorkingDirectoryConfigPath(const std::string& home, const std::string& configHome);

// The working directory the configuration file names in a line `WorkingDirectory=PATH` (a
// leading "~/" stands for `home`); ~/Quelvara when the file or the line is missing or empty.
std::string ConfiguredWorkingDirectory(const std::string& home, const std::string& configHome);

// Makes `path` the current directory, creating it (and the folders above it) with a short
// note when it does not exist. False with `error` set when it cannot be created or entered.
bool EnterWorkingDirectory(const std::string& path, std::string& error);

}  // namespace qv
