// Changing the current directory the way the load commands go to the image or element
// directory and back.
#pragma once

#include <string>

namespace qv {

// Makes `Dir` the current directory (one trailing "/" is dropped first); a failure is ignored.
void ChgDir(const std::string& Dir);

}  // namespace qv
