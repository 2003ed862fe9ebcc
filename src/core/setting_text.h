// What a text setting may hold. Control characters would break the lines of the settings
// file and reach the 80-column reports (NUL, ESC); a "|" in a code that stands in a column of
// ADES.PSV would add a column. The reader of the settings files and the dialogs refuse the same.
#pragma once

#include <string>
#include <string_view>

namespace qv {

enum class SettingText {
  kFree,        // names, addresses, paths: anything but control characters
  kReportCode,  // observatory code, catalogue code: also no "|"
};

bool IsAcceptableSetting(std::string_view text, SettingText kind);

// What the dialog says when `fieldName` holds what `kind` refuses.
std::string RefusedSettingMessage(const std::string& fieldName, SettingText kind);

}  // namespace qv
