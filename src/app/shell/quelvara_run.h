// The program from the opened window to its exit code: start-up, the event loop, and the
// exit sequence, also when a command ends the program (ProgramEnd).
#pragma once

#include <string>
#include <vector>

namespace qv {

// Runs Quelvara on the installed screen with the command-line `arguments`; returns the exit code.
int RunQuelvara(const std::vector<std::string>& arguments);

}  // namespace qv
