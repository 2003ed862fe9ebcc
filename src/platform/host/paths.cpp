/*
 * Splits, expands and searches host paths, and matches DOS-style masks. SplitComponents breaks a
 * path at every "/" and drops empty pieces. ExpandPath and FindIgnoringCase both walk its result:
 * the first resolves "." and ".." as text against the home or current directory, and the second
 * probes the file system one component at a time, searching a directory without regard to case
 * only when the exact spelling is absent. MatchesMask splits a mask list at ";" and hands each
 * single mask to the recursive Match, which compares without regard to case and handles the "*"
 * and "?" wildcards.
 */
#include "platform/host/paths.h"

#include <cctype>
#include <vector>

#include "platform/host/case_insensitive_names.h"
#include "platform/host/files.h"

namespace qv {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Empty pieces are dropped, so "/a//b/" gives {"a", "b"} and a leading "/" leaves no trace. The
// loop runs while start <= size so that the piece after the last slash is still taken: "a/b"
// yields "a", then "b" at the break.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) components.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return components;
}

// True when every mask character from `m` to the end of the current part (before a "." or
// the end) is "?", so that they may match nothing.
bool OnlyQuestionMarksToPartEnd(std::string_view mask, std::size_t m) {
  while (m < mask.size() && mask[m] != '.') {
    if (mask[m] != '?') return false;
    ++m;
  }
  return true;
}

// Whether `name` from position n matches `mask` from position m. Plain characters must be equal
// after Lower. A "*" tries every remaining length of the name, from none to all of it, dots
// included, by recursing on the rest of the mask.
bool Match(std::string_view name, std::size_t n, std::string_view mask, std::size_t m) {
  while (m < mask.size()) {
    const char c = mask[m];
    if (c == '*') {
      for (std::size_t k = n; k <= name.size(); ++k)
        if (Match(name, k, mask, m + 1)) return true;
      return false;
    }
    if (c == '?') {
      if (n < name.size() && name[n] != '.' && Match(name, n + 1, mask, m + 1)) return true;
      if (OnlyQuestionMarksToPartEnd(mask, m)) {
        while (m < mask.size() && mask[m] == '?') ++m;
        continue;
      }
      return false;
    }
    if (n >= name.size() || Lower(name[n]) != Lower(c)) return false;
    ++n;
    ++m;
  }
  // A match must use up the whole name, not just the mask.
  return n == name.size();
}

}  // namespace

// The extension begins at the last "." of the file part only. "dir.d/readme" has none, "a.tar.gz"
// gives name "a.tar" and extension ".gz", and ".profile" gives an empty name with extension
// ".profile".
PathParts SplitPath(std::string_view path) {
  PathParts parts;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  parts.directory = std::string(path.substr(0, nameStart));
  const std::string_view file = path.substr(nameStart);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
  }
  return parts;
}

std::string FileNameOf(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return parts.name + parts.extension;
}

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

std::string WithTrailingSlash(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

// "~" and "~/..." start from the home directory. Any other path not beginning with "/", the empty
// one included, is appended to the current directory.
std::string ExpandPath(std::string_view typed) {
  std::string path(typed);
  if (path == "~") path = HomeDirectory();
  else if (path.rfind("~/", 0) == 0) path = HomeDirectory() + path.substr(2);
  else if (path.empty() || path.front() != '/') path = CurrentDirectory() + path;
  const bool trailingSlash = path.back() == '/';

  std::vector<std::string> resolved;
  for (const std::string& component : SplitComponents(path)) {
    if (component == ".") continue;
    // ".." at the root is ignored, so "/../x" gives "/x". Links are not followed: from "/home/u/",
    // typing "../v/./w/" gives home, v, w and then "/home/v/w/".
    if (component == "..") {
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.push_back(component);
  }
  // A path that resolves to no components comes out as "/".
  std::string result = "/";
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    result += resolved[i];
    if (i + 1 < resolved.size() || trailingSlash) result += '/';
  }
  return result;
}

// Each component is first tried with its exact spelling. Only when nothing exists there is
// FindEntryIgnoringCase asked to search `found`, with a flag that is true while more components
// follow. The first component with no entry either way ends the search with nothing.
std::optional<std::string> FindIgnoringCase(std::string_view path) {
  if (path.empty()) return std::nullopt;
  // A relative path starts from "", so each probe is relative to the current directory.
  std::string found = path.front() == '/' ? "/" : "";
  const std::vector<std::string> components = SplitComponents(path);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& wanted = components[i];
    const bool last = i + 1 == components.size();
    std::string candidate = found + wanted;
    if (!(FileExists(candidate) || DirectoryExists(candidate))) {
      const std::optional<std::string> entry = FindEntryIgnoringCase(found, wanted, !last);
      if (!entry) return std::nullopt;
      candidate = found + *entry;
    }
    found = last ? candidate : candidate + "/";
  }
  // Components are joined with "/" but the last gets none, so a trailing slash in the input is
  // restored here.
  if (path.back() == '/' && !found.empty() && found.back() != '/') found += '/';
  return found;
}

// A list is split at its first ";" and each side is tried in turn, the right side splitting again:
// "*.F*;*.XISF" tries "*.F*", then "*.XISF".
bool MatchesMask(std::string_view name, std::string_view mask) {
  if (const std::size_t semicolon = mask.find(';'); semicolon != std::string_view::npos)
    return MatchesMask(name, mask.substr(0, semicolon)) ||
           MatchesMask(name, mask.substr(semicolon + 1));
  // Both accept any name, including one without a dot, which Match would reject for "*.*".
  if (mask == "*.*" || mask == "*") return true;
  if (Match(name, 0, mask, 0)) return true;
  // A name without an extension matches a mask whose extension is "*" ("README" and "*.*").
  if (name.find('.') == std::string_view::npos && mask.size() >= 2 &&
      mask.substr(mask.size() - 2) == ".*")
    return Match(name, 0, mask.substr(0, mask.size() - 2), 0);
  return false;
}

}  // namespace qv
