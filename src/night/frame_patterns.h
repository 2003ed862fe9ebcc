// The frames of a night named by a file pattern, as the window's series and stack and the
// terminal reducer take them.
#pragma once

#include <string>
#include <vector>

namespace qv {

// The frames of the directory `directory` (the current one when empty) whose names match
// `pattern` (masks separated by ";", blanks around them ignored, matched whatever the case),
// in the order of their names; each path is the directory as given, with "/" added where it
// does not end in one, and the name.
std::vector<std::string> FramesMatching(const std::string& directory, const std::string& pattern);

}  // namespace qv
