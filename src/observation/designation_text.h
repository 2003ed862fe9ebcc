// What the designation rules of the reports read in the names the observer gives: the
// characters of an element set's short name, and whether a text can stand as a temporary
// designation.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// The letters and digits of the short name of the elements, in order: what the designation
// rules of the reports read.
std::string DesignationCharacters(const std::string& shortName);

// The longest temporary designation: columns 6-12 of the observation line (ADES takes 8).
inline constexpr std::size_t kTemporaryDesignationLength = 7;

// Whether `text` can stand as a temporary designation: 1 to 7 letters and digits, starting
// with a letter, and not a packed provisional designation (which would name another object).
bool IsTemporaryDesignation(const std::string& text);

}  // namespace qv
