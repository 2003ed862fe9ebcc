// The command-line program quelvara-catalog: turns a Gaia DR3 or UCAC4 extract into a text
// catalogue the program reads, names the source star of a designation it wrote, builds the
// Gaia DR3 store (gaia_build_command.h) and imports the MPC's orbit files into the orbit
// store (orbit_commands.h).
//
//   quelvara-catalog import FILE -o FIELD.CAT [--mag-limit M] [--center RA DEC --radius DEG]
//   quelvara-catalog source DESIGNATION
//   quelvara-catalog build FILE|DIRECTORY... [-o STORE_DIRECTORY] [--mag-limit G] [--new]
//   quelvara-catalog orbits [MPCORB.DAT[.gz]] [CometEls.txt[.gz]] [--comets FILE] [-o STORE]
//   quelvara-catalog orbit DESIGNATION [-s STORE]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv::import {

// Runs the program with `args` (without the program's name); results and the summary go to
// `out`, messages and the progress line to `err`. The progress line is shown only when
// `progressLine` is set (the error stream is a terminal). Returns the exit status: 0 done,
// 1 the conversion failed, 2 the command line was wrong.
int RunCatalogTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool progressLine);

}  // namespace qv::import
