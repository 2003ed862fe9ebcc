// quelvara-reduce run in the test's process: its exit status and what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/reduce_tool/reduce_tool.h"

namespace qv::testing {

struct ToolRun {
  int status = 0;
  std::string out, err;
};

inline ToolRun Reduce(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ToolRun run;
  run.status = RunReduceTool(args, out, err, false);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace qv::testing
