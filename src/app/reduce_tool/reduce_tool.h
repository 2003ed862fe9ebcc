// The command-line program quelvara-reduce: a night's frames of one object measured with the
// series engine (series_measurement.h) and reported, without a screen, on as many threads as
// it is given. Nights and fields are independent, so a scheduler (GNU parallel, a Slurm job
// array) runs one quelvara-reduce per night or field across machines.
//
//   quelvara-reduce [options] -o DIRECTORY FRAME|PATTERN...
//     object: -e ELEMENTS.ELM | -d DESIGNATION | -p X1 Y1 X2 Y2
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv {

// Runs the program with `args` (without the program's name): the summary table goes to `out`,
// messages that name a frame and its cause and the progress bar to `err`; the bar only with
// `progressBar` (the error stream is a terminal). Returns the exit status: 0 every frame
// measured or deliberately left out, 1 a frame could not be measured or the files not
// written, 2 the command line or the settings were wrong.
int RunReduceTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progressBar);

}  // namespace qv
