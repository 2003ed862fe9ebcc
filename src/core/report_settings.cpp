#include "core/report_settings.h"

#include <optional>
#include <string_view>

#include "core/setting_text.h"
#include "core/settings_lines.h"
#include "core/text_utils.h"
#include "platform/base/counted_string.h"
#include "platform/host/files.h"

namespace qv {

ReportSettingsType ReportSettings;

namespace {

constexpr std::string_view kEMailKey = "EMail=";
constexpr std::string_view kCatalogKey = "TextCatalogCode=";
constexpr std::string_view kOrbitStoreKey = "OrbitStore=";
constexpr std::string_view kTemporaryPrefixKey = "TemporaryPrefix=";

// The value of `line` when it starts with `key`.
std::optional<std::string> ValueOf(const std::string& line, std::string_view key) {
  if (line.rfind(key, 0) != 0) return std::nullopt;
  return line.substr(key.size());
}

}  // namespace

void ReportSettingsType::SetDefaults() {
  EMail.clear();
  TextCatalogCode.clear();
  OrbitStore = kDefaultOrbitStorePath;
  TemporaryPrefix = kDefaultTemporaryPrefix;
}

std::optional<std::string> ReportSettingsType::Read() {
  SetDefaults();
  const std::optional<std::string> contents = ReadWholeFile(kReportSettingsFileName);
  if (!contents) return std::nullopt;
  const std::vector<int> damaged = Parse(*contents);
  if (damaged.empty()) return std::nullopt;
  WriteFileReplacing(kReportSettingsDamagedName, *contents);
  return DamagedFileWarning(kReportSettingsFileName, damaged, kReportSettingsDamagedName);
}

bool ReportSettingsType::Save() const { return WriteFileReplacing(kReportSettingsFileName, Serialize()); }

std::string ReportSettingsType::Serialize() const {
  std::string text = std::string(kEMailKey) + EMail + kCrLf + std::string(kCatalogKey) + TextCatalogCode + kCrLf;
  // The store beside the settings needs no line, so files of earlier versions stay as they were.
  if (OrbitStore != kDefaultOrbitStorePath) text += std::string(kOrbitStoreKey) + OrbitStore + kCrLf;
  if (TemporaryPrefix != kDefaultTemporaryPrefix) text += std::string(kTemporaryPrefixKey) + TemporaryPrefix + kCrLf;
  return text;
}

std::vector<int> ReportSettingsType::Parse(const std::string& contents) {
  const struct { std::string_view key; std::string* field; std::size_t length; SettingText kind; } keys[] = {
      {kEMailKey, &EMail, kEMailLength, SettingText::kFree},
      {kCatalogKey, &TextCatalogCode, kTextCatalogCodeLength, SettingText::kReportCode},
      {kOrbitStoreKey, &OrbitStore, kOrbitStorePathLength, SettingText::kFree},
      {kTemporaryPrefixKey, &TemporaryPrefix, kTemporaryPrefixLength, SettingText::kReportCode}};
  std::vector<int> damaged;
  const std::vector<std::string> lines = SplitLines(contents);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const auto& key : keys) {
      const auto value = ValueOf(lines[i], key.key);
      if (!value) continue;
      if (IsAcceptableSetting(*value, key.kind)) {
        *key.field = LimitLength(*value, key.length);
      } else {
        damaged.push_back(static_cast<int>(i) + 1);
      }
    }
  }
  return damaged;
}

}  // namespace qv
