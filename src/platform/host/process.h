// Running other programs: the print spooler and the user's shell. Arguments go to the
// program as they are, never through a shell command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Runs `argv[0]` (searched on PATH) with the arguments, feeding `input` to its standard input,
// and waits for it. Returns its exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv, std::string_view input = {});

// Whether RunProgram could start `name`: an executable file in one of the directories of PATH
// (or at the path itself when it holds a '/'). Lets the program say a tool is missing before
// the user has prepared work for it.
bool ProgramOnPath(const std::string& name);

// Runs the user's shell ($SHELL, else /bin/sh) in the terminal the program was started from
// and waits until the user leaves it. Returns its exit status, or -1 when it could not start.
int RunUserShell();

}  // namespace qv
