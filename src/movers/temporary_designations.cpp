/*
 * Hands out temporary designations from per-prefix counters: Load reads the counter file into the
 * map `last_`, each Next call advances one prefix's counter and builds a designation from it, and
 * Save writes the whole map back. Numbers given by Next persist only once Save succeeds.
 */
#include "movers/temporary_designations.h"

#include <cctype>
#include <sstream>

#include "core/report_settings.h"
#include "observation/designation_text.h"
#include "platform/host/files.h"

namespace qv::movers {

namespace {

// The prefix and zero-padded number together fill this many characters, so a longer prefix leaves
// fewer digits.
constexpr std::size_t kDesignationLength = 7;

bool IsPrefix(const std::string& prefix) {
  if (prefix.empty() || prefix.size() > kTemporaryPrefixLength || !std::isalpha(static_cast<unsigned char>(prefix[0])))
    return false;
  for (char c : prefix)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<TemporaryDesignations> TemporaryDesignations::Load(const std::string& path, std::string& error) {
  TemporaryDesignations designations(path);
  // A missing file is no error: the map starts empty, so every prefix counts from 0.
  if (!FileExists(path)) return designations;
  const std::optional<std::string> contents = ReadWholeFile(path);
  if (!contents) {
    error = "Cannot read " + path + ".";
    return std::nullopt;
  }
  std::istringstream lines(*contents);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Save ends lines with "\r\n"; the stray '\r' is dropped before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string prefix, rest;
    long long last = -1;
    // A line must hold exactly a valid prefix and a non-negative number; any bad line rejects the
    // whole file.
    if (!(fields >> prefix >> last) || (fields >> rest) || !IsPrefix(prefix) || last < 0) {
      error = path + ", line " + std::to_string(number) + ", is not understood.";
      return std::nullopt;
    }
    // A prefix listed twice keeps its later number.
    designations.last_[prefix] = last;
  }
  return designations;
}

std::string TemporaryDesignations::Next(const std::string& prefix) {
  if (!IsPrefix(prefix)) return "";
  const std::size_t digits = kDesignationLength - prefix.size();
  long long limit = 1;
  for (std::size_t i = 0; i < digits; ++i) limit *= 10;
  // A new prefix enters the map at 0; the reference keeps each increment in the map.
  long long& last = last_[prefix];
  // A number whose designation reads as a packed designation is passed over.
  while (++last < limit) {
    std::string number = std::to_string(last);
    // For example, prefix "QV" with last 41 gives 5 digits and "QV00042".
    const std::string designation = prefix + std::string(digits - number.size(), '0') + number;
    if (IsTemporaryDesignation(designation)) return designation;
  }
  // Once the numbers run out, the counter stays at the limit, so later calls also return "".
  last = limit - 1;
  return "";
}

bool TemporaryDesignations::Save(std::string& error) const {
  std::string text;
  for (const auto& [prefix, last] : last_) text += prefix + " " + std::to_string(last) + "\r\n";
  if (WriteFileReplacing(path_, text)) return true;
  error = "Cannot write " + path_ + ".";
  return false;
}

}  // namespace qv::movers
