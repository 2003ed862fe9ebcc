// Strings with a maximum length: where a field holds at most n characters, the text is cut
// to its first n characters, as a counted string of that size would keep it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The longest any counted string of the program may be.
inline constexpr std::size_t kMaxStringLength = 255;

inline std::string LimitLength(std::string_view text, std::size_t maxLength = kMaxStringLength) {
  return std::string(text.substr(0, maxLength));
}

}  // namespace qv
