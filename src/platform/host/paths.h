// Host paths: splitting, expanding what the user typed, finding files whatever the case of
// their names, and DOS-style file masks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct PathParts {
  std::string directory;  // up to and including the last "/", or empty
  std::string name;       // without extension
  std::string extension;  // from the last "." of the name on, or empty
};

PathParts SplitPath(std::string_view path);
// The name and extension of `path`, without its directory.
std::string FileNameOf(std::string_view path);
// The directory of `path` with its trailing "/" ("" for a bare file name), to which a file
// beside it is appended.
std::string DirectoryOf(std::string_view path);

// A full path for what the user typed: "~/" is the home directory, a relative path is taken
// from the current directory, "." and ".." components are resolved. A trailing "/" stays.
std::string ExpandPath(std::string_view typed);

// The directory `path` with a trailing "/" (nothing added to an empty path).
std::string WithTrailingSlash(std::string_view path);

// The existing file or directory whose path equals `path` when upper and lower case are not
// told apart, component by component (GSC/N0000/0001.GSC finds gsc/n0000/0001.gsc). An exact
// match is preferred. Nothing when there is no such entry.
std::optional<std::string> FindIgnoringCase(std::string_view path);

// Whether `name` matches a mask of "*" and "?" ignoring case, as DOS masks do: "*.*" matches
// every name, with or without an extension, and "?" at the end of the name or extension part
// also matches nothing ("*.P??" matches NIGHT1.P3). Masks separated by ";" match what any of
// them matches ("*.F*;*.XISF").
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace qv
