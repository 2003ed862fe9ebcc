// The command-line program quelvara-orbit: orbits fitted to the observations of report files
// (80-column or ADES PSV; several nights and observatories), for each object the residuals,
// the elements with their uncertainties, the NEO score and the ephemeris of the next nights,
// printed and, with -o, written as an element file and a text file per object.
//
//   quelvara-orbit [options] FILE...
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv {

// Runs the program with `args` (without the program's name): the results go to `out`, the
// messages (lines not read, objects not fitted and why) to `err`. Returns the exit status: 0
// every object fitted, 1 an object could not be fitted or a file not written, 2 a wrong
// command line, settings or observatory list.
int RunOrbitTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv
