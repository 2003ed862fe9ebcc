/*
 * Reads and writes QUELVARA.ADD. `Read` resets to defaults and parses every line against a key
 * table and the two blind-search keys. On any refused line it copies the file to the damaged name
 * and returns a warning listing those lines. `Serialize` writes the e-mail and catalogue keys
 * always and the others only when they differ from their defaults.
 */
#include "core/report_settings.h"

#include <optional>
#include <string_view>

#include "core/setting_text.h"
#include "core/settings_lines.h"
#include "core/text_utils.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"
#include "platform/host/files.h"

namespace qv {

ReportSettingsType ReportSettings;

namespace {

constexpr std::string_view kEMailKey = "EMail=";
constexpr std::string_view kCatalogKey = "TextCatalogCode=";
constexpr std::string_view kOrbitStoreKey = "OrbitStore=";
constexpr std::string_view kTemporaryPrefixKey = "TemporaryPrefix=";
constexpr std::string_view kBlindScaleKey = "BlindScale=";
constexpr std::string_view kBlindTimeKey = "BlindTimeLimit=";

// The value of `line` when it starts with `key`.
std::optional<std::string> ValueOf(const std::string& line, std::string_view key) {
  // `rfind` at position 0 tests for a prefix only, and the key's `=` is part of it, so a line
  // "EMail" without `=` matches nothing.
  if (line.rfind(key, 0) != 0) return std::nullopt;
  return line.substr(key.size());
}

// A positive number no larger than `largest`.
std::optional<double> PositiveUpTo(std::string_view text, double largest) {
  const Conversion<double> value = ParseReal(text);
  // `!(value > 0)` also refuses zero and NaN. For example, 0.3 passes, while 700 is above
  // `kLargestBlindScale` (600) and is refused.
  if (!value.ok() || !(value.value > 0.0) || value.value > largest) return std::nullopt;
  return value.value;
}

// "MIN MAX": two scales, the first below the second.
bool ParseScaleRange(const std::string& text, double& low, double& high) {
  // The first blank splits the pair. For example, "0.3 30" gives 0.3 and 30, while "30 0.3" is
  // refused because the first must be below the second.
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return false;
  const auto first = PositiveUpTo(text.substr(0, blank), kLargestBlindScale);
  const auto second = PositiveUpTo(Trim(text.substr(blank + 1)), kLargestBlindScale);
  if (!first || !second || !(*first < *second)) return false;
  // `low` and `high` are written only after both parts pass, so a refused line leaves the earlier
  // values.
  low = *first;
  high = *second;
  return true;
}

// A number as the file writes it: without trailing zeros.
std::string NumberText(double value) {
  // `to_string` gives six decimals. 0.3 becomes "0.300000" and is trimmed to "0.3"; 30 becomes
  // "30.000000", then "30.", then "30".
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void ReportSettingsType::SetDefaults() {
  EMail.clear();
  TextCatalogCode.clear();
  OrbitStore = kDefaultOrbitStorePath;
  TemporaryPrefix = kDefaultTemporaryPrefix;
  BlindMinScale = kDefaultBlindMinScale;
  BlindMaxScale = kDefaultBlindMaxScale;
  BlindTimeLimit = kDefaultBlindTimeLimit;
}

std::optional<std::string> ReportSettingsType::Read() {
  // Defaults come first, so a missing file or a refused value leaves the default in place.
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
  // Both scales go on one line whenever either differs, since `BlindScale` holds the pair.
  if (BlindMinScale != kDefaultBlindMinScale || BlindMaxScale != kDefaultBlindMaxScale)
    text += std::string(kBlindScaleKey) + NumberText(BlindMinScale) + " " + NumberText(BlindMaxScale) + kCrLf;
  if (BlindTimeLimit != kDefaultBlindTimeLimit) text += std::string(kBlindTimeKey) + NumberText(BlindTimeLimit) + kCrLf;
  return text;
}

std::vector<int> ReportSettingsType::Parse(const std::string& contents) {
  // Each entry ties a key to its field, its longest length and its character rule. A value that
  // passes the rule is cut to that length.
  const struct { std::string_view key; std::string* field; std::size_t length; SettingText kind; } keys[] = {
      {kEMailKey, &EMail, kEMailLength, SettingText::kFree},
      {kCatalogKey, &TextCatalogCode, kTextCatalogCodeLength, SettingText::kReportCode},
      {kOrbitStoreKey, &OrbitStore, kOrbitStorePathLength, SettingText::kFree},
      {kTemporaryPrefixKey, &TemporaryPrefix, kTemporaryPrefixLength, SettingText::kReportCode}};
  std::vector<int> damaged;
  const std::vector<std::string> lines = SplitLines(contents);
  // When a key appears on several lines, the last accepted value wins and each refused one adds
  // its line number.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const auto& key : keys) {
      const auto value = ValueOf(lines[i], key.key);
      if (!value) continue;
      if (IsAcceptableSetting(*value, key.kind)) {
        *key.field = LimitLength(*value, key.length);
      } else {
        // Line numbers count from 1. A refused value leaves the field as it was: the default or an
        // earlier line's value.
        damaged.push_back(static_cast<int>(i) + 1);
      }
    }
    // A refused scale pair keeps both earlier scales and marks this line.
    if (const auto value = ValueOf(lines[i], kBlindScaleKey); value && !ParseScaleRange(*value, BlindMinScale, BlindMaxScale))
      damaged.push_back(static_cast<int>(i) + 1);
    if (const auto value = ValueOf(lines[i], kBlindTimeKey)) {
      const auto seconds = PositiveUpTo(*value, kLargestBlindTimeLimit);
      if (seconds) {
        BlindTimeLimit = *seconds;
      } else {
        damaged.push_back(static_cast<int>(i) + 1);
      }
    }
  }
  return damaged;
}

}  // namespace qv
