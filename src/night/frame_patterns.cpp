/*
 * Lists the directory's files whose names match any of the ";"-separated masks, sorted by name,
 * each with the directory prefixed.
 */
#include "night/frame_patterns.h"

#include <algorithm>

#include "core/text_utils.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

std::vector<std::string> FramesMatching(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> masks;
  std::size_t start = 0;
  // The "<=" takes the text after the last ";" too: "a;b" gives "a", then "b"; an empty pattern
  // gives only an empty mask, which is dropped, so no file matches.
  while (start <= pattern.size()) {
    const std::size_t end = std::min(pattern.find(';', start), pattern.size());
    const std::string mask = Trim(pattern.substr(start, end - start));
    if (!mask.empty()) masks.push_back(mask);
    start = end + 1;
  }
  std::vector<std::string> names;
  for (const DirEntry& entry : ListDirectory(directory)) {
    if (entry.isDirectory) continue;
    if (std::any_of(masks.begin(), masks.end(), [&](const std::string& mask) { return MatchesMask(entry.name, mask); }))
      names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  std::string prefix = directory;
  // An empty directory gets no prefix, so the bare names are returned.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (std::string& name : names) name = prefix + name;
  return names;
}

}  // namespace qv
