// quelvara-reduce: a night's frames of one object measured and reported from a terminal, on
// the cores it is given (measurement/reduce_tool.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "measurement/reduce_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return qv::RunReduceTool(arguments, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
