// quelvara-catalog index: the blind index of the Gaia DR3 store, for solving frames without a
// pointing, with a progress bar and a summary. Ctrl+C stops it and keeps the old index.
//
//   quelvara-catalog index [-s STORE_DIRECTORY] [-o INDEX] [--mag-limit G]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv {

extern const char* const kBlindIndexUsage;

// Runs "index" with `args` (the command's name first). Returns the exit status: 0 built, 1
// the build failed or was stopped (the old index is kept), 2 the command line was wrong.
int BuildBlindIndexCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                           bool progressLine);

}  // namespace qv
