/*
 * Left-pads text with zeros to a width; a width of zero or less leaves it unchanged.
 */
#include "ephem/leading_zero.h"

namespace qv {

std::string& LeadingZero(std::string& text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

}  // namespace qv
