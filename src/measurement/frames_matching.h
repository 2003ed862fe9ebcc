// The frames a series or a stack is made of, named by a file pattern in a directory.
#pragma once

#include <string>
#include <vector>

namespace qv {

// The frames of the directory `directory` whose names match `pattern` (masks separated by
// ";", matched whatever the case), in the order of their names; paths whole.
std::vector<std::string> FramesMatching(const std::string& directory, const std::string& pattern);

}  // namespace qv
