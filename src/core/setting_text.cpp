/*
 * Checks text settings byte by byte. Bytes below space and DEL are refused for every kind, and
 * report codes also refuse `|`; the message states the matching rule.
 */
#include "core/setting_text.h"

#include <algorithm>

namespace qv {

namespace {

constexpr unsigned char kDelete = 127;

bool IsControlCharacter(char c) {
  // Taken as unsigned so bytes above 127 count as text.
  const auto byte = static_cast<unsigned char>(c);
  return byte < ' ' || byte == kDelete;
}

}  // namespace

bool IsAcceptableSetting(std::string_view text, SettingText kind) {
  if (std::any_of(text.begin(), text.end(), IsControlCharacter)) return false;
  return kind != SettingText::kReportCode || text.find('|') == std::string_view::npos;
}

std::string RefusedSettingMessage(const std::string& fieldName, SettingText kind) {
  return fieldName + (kind == SettingText::kReportCode ? " may hold no control characters and no \"|\"."
                                                       : " may hold no control characters.");
}

}  // namespace qv
