// Stand-ins for the system's programs (the print spooler): small shell scripts in a directory
// that is put on PATH for the lifetime of a scope, so tests can make a program fail or vanish.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace qv::testing {

// Writes `body` as an executable /bin/sh script named `name` in `dir`; returns its path.
inline std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
  const std::string path = dir.Write(name, "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

// PATH set to `path` until the scope ends, then put back as it was.
class PathScope {
 public:
  explicit PathScope(const std::string& path) {
    if (const char* old = std::getenv("PATH")) previous_ = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  ~PathScope() {
    if (previous_) ::setenv("PATH", previous_->c_str(), 1);
    else ::unsetenv("PATH");
  }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace qv::testing
