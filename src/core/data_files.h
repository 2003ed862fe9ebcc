// The files the program ships in data/ (REGIONS.DAT, README.TXT): a copy in the current
// directory wins, so an observer can keep an own one beside the settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

// Where a shipped file is looked for, in order: the current directory, data/ beside the
// executable, the executable's directory, share/quelvara/ of the installation the executable
// belongs to, and for a program of the build tree the source tree's data directory.
std::vector<std::string> DataFileCandidates(const std::string& name);

// The first candidate that exists, whatever the case of its name; nothing when none does.
std::optional<std::string> FindDataFile(const std::string& name);

}  // namespace qv
