// quelvara-reduce: a night's frames of one object measured and reported from a terminal, on
// the cores it is given (reduce_tool.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/reduce_tool/reduce_tool.h"
#include "program_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments.front() == "--version") {
    std::cout << "quelvara-reduce " << kQuelvaraVersion << "\n";
    return 0;
  }
  return qv::RunReduceTool(arguments, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
