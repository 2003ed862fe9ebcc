// quelvara-catalog build: the Gaia DR3 store from the archive's bulk files, with a progress
// bar and a summary.
//
//   quelvara-catalog build FILE|DIRECTORY... [-o STORE_DIRECTORY] [--mag-limit G] [--new]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv::import {

extern const char* const kGaiaBuildUsage;

// Runs "build" with `args` (the command's name first). Returns the exit status: 0 built, 1
// the build failed (the old store is kept), 2 the command line was wrong.
int BuildGaia(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool progressLine);

}  // namespace qv::import
