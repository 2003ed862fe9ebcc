#include "core/report_settings.h"

#include <optional>
#include <string_view>

#include "platform/base/counted_string.h"
#include "platform/host/files.h"

namespace qv {

ReportSettingsType ReportSettings;

namespace {

constexpr std::size_t kEMailLength = 60;
constexpr std::size_t kCatalogCodeLength = 8;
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
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find_first_of("\r\n", start);
    if (end == std::string::npos) end = contents.size();
    const std::string line = contents.substr(start, end - start);
    if (const auto value = ValueOf(line, kEMailKey)) EMail = LimitLength(*value, kEMailLength);
    if (const auto value = ValueOf(line, kCatalogKey)) TextCatalogCode = LimitLength(*value, kCatalogCodeLength);
    start = end + 1;
  }
}

}  // namespace qv
