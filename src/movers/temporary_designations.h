// The temporary designations of the unknown movers a night's search finds: a prefix of the
// settings and a running number, seven letters and digits in all ("QV00042"), counted on from
// night to night in a file of the working directory, so that no two movers ever share one.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace qv::movers {

// The counter file's name in the working directory: a line "PREFIX NUMBER" for each prefix
// used, the number the last designation of that prefix took.
inline constexpr const char* kDesignationCounterName = "MOVERS.NUM";

class TemporaryDesignations {
 public:
  // The counters of the file `path`; a missing file starts every prefix at 0. Nothing, with
  // `error` set, when the file cannot be read or a line is not understood (counting from 0
  // again would give designations that were given before).
  static std::optional<TemporaryDesignations> Load(const std::string& path, std::string& error);

  // The next designation of `prefix` (1 to 5 letters and digits, a letter first); "" when the
  // prefix is no such text or its numbers are used up.
  std::string Next(const std::string& prefix);

  // Writes the counters whole or not at all; false, with `error` set, when that failed.
  bool Save(std::string& error) const;

 private:
  explicit TemporaryDesignations(std::string path) : path_(std::move(path)) {}
  std::string path_;
  std::map<std::string, long long> last_;
};

}  // namespace qv::movers
