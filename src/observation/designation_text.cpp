/*
 * Keeps only letters and digits of a short name, in order, and tests whether a text of one to
 * seven letters and digits, starting with a letter, can stand as a temporary designation.
 */
#include "observation/designation_text.h"

#include <cctype>

#include "ephem/orbits/designation.h"

namespace qv {

std::string DesignationCharacters(const std::string& shortName) {
  std::string d;
  for (const char c : shortName) {
    if (std::isalnum(static_cast<unsigned char>(c))) d += c;
  }
  return d;
}

bool IsTemporaryDesignation(const std::string& text) {
  if (text.empty() || text.size() > kTemporaryDesignationLength ||
      !std::isalpha(static_cast<unsigned char>(text.front()))) {
    return false;
  }
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  // Only a text of the full seven characters can be read as a packed designation, so shorter ones
  // pass without that test.
  return text.size() != kTemporaryDesignationLength || !orbits::ReadPackedDesignation(text);
}

}  // namespace qv
