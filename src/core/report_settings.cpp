#include "core/report_settings.h"

#include <optional>
#include <string_view>

#include "core/text_utils.h"
#include "platform/base/counted_string.h"
#include "platform/host/files.h"

namespace qv {

ReportSettingsType ReportSettings;

namespace {

constexpr std::string_view kEMailKey = "EMail=";
constexpr std::string_view kCatalogKey = "TextCatalogCode=";

// The value of `line` when it starts with `key`.
std::optional<std::string> ValueOf(const std::string& line, std::string_view key) {
  if (line.rfind(key, 0) != 0) return std::nullopt;
  return line.substr(key.size());
}

}  // namespace

void ReportSettingsType::SetDefaults() {
  EMail.clear();
  TextCatalogCode.clear();
}

void ReportSettingsType::Read() {
  SetDefaults();
  const std::optional<std::string> contents = ReadWholeFile(kReportSettingsFileName);
  if (contents) Parse(*contents);
}

bool ReportSettingsType::Save() const { return WriteFileReplacing(kReportSettingsFileName, Serialize()); }

std::string ReportSettingsType::Serialize() const {
  return std::string(kEMailKey) + EMail + "\r\n" + std::string(kCatalogKey) + TextCatalogCode + "\r\n";
}

void ReportSettingsType::Parse(const std::string& contents) {
  for (const std::string& line : SplitLines(contents)) {
    if (const auto value = ValueOf(line, kEMailKey)) EMail = LimitLength(*value, kEMailLength);
    if (const auto value = ValueOf(line, kCatalogKey)) TextCatalogCode = LimitLength(*value, kTextCatalogCodeLength);
  }
}

}  // namespace qv
