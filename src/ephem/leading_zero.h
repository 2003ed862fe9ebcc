// Zero padding of a number already written as text, for dates, times and pixel positions.
#pragma once

#include <string>

namespace qv {

// Prefixes `text` with "0" until it has `width` characters; longer text stays as it is.
// Changes `text` and returns it, so it can be used in place or inside an expression.
std::string& LeadingZero(std::string& text, int width);

}  // namespace qv
