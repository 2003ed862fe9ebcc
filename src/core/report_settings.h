// Settings of today's reports that QUELVARA.INI has no line for: the e-mail address of the
// observer, the catalogue code of the own text catalogue, the path of the orbit store and the
// limits of the blind search. They live in a second file beside
// QUELVARA.INI, so that QUELVARA.INI keeps its twenty lines and older programs still read it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kReportSettingsFileName = "QUELVARA.ADD";
// A second settings file with damaged lines, kept as it was found.
inline constexpr const char* kReportSettingsDamagedName = "QUELVADD.BAD";
// The longest values the file keeps (and the User dialog takes).
inline constexpr std::size_t kEMailLength = 60;
inline constexpr std::size_t kTextCatalogCodeLength = 8;
inline constexpr std::size_t kOrbitStorePathLength = 255;
// The orbit store beside the settings, unless the setting names another.
inline constexpr const char* kDefaultOrbitStorePath = "ORBITS.QVO";
// The temporary designations of the movers a night's search finds begin with this prefix
// (letters and digits), a running number filling them to seven characters.
inline constexpr const char* kDefaultTemporaryPrefix = "QV";
inline constexpr std::size_t kTemporaryPrefixLength = 5;
// The blind search (a frame whose pointing is not known): the range of the frames' scales
// (arcseconds a pixel) and how long it may search (seconds), by default and at most.
inline constexpr double kDefaultBlindMinScale = 0.3;
inline constexpr double kDefaultBlindMaxScale = 30.0;
inline constexpr double kDefaultBlindTimeLimit = 30.0;
inline constexpr double kLargestBlindScale = 600.0;
inline constexpr double kLargestBlindTimeLimit = 3600.0;

struct ReportSettingsType {
  std::string EMail;         // for the acknowledgement of the reports (at most kEMailLength)
  std::string TextCatalogCode;  // astCat of a text catalogue (at most kTextCatalogCodeLength), e.g. Gaia3
  // The store of the MPC's orbits (at most kOrbitStorePathLength); relative to the settings.
  std::string OrbitStore = kDefaultOrbitStorePath;
  // The prefix of the movers' temporary designations (at most kTemporaryPrefixLength).
  std::string TemporaryPrefix = kDefaultTemporaryPrefix;
  double BlindMinScale = kDefaultBlindMinScale;
  double BlindMaxScale = kDefaultBlindMaxScale;
  double BlindTimeLimit = kDefaultBlindTimeLimit;

  void SetDefaults();
  // Fills the record from the file in the current directory; a missing or unreadable file
  // gives the defaults without a word. Unknown lines are skipped. A value with characters
  // its field refuses keeps its default, the file is kept as QUELVADD.BAD, and the warning
  // returned (centred lines) names the lines; nothing when all went well.
  std::optional<std::string> Read();
  // Writes the file so that a failure cannot leave a damaged one; false when it could not.
  bool Save() const;
  // "EMail=...", "TextCatalogCode=..." and, for a store elsewhere than beside the settings,
  // "OrbitStore=..." lines ended by CR LF; "TemporaryPrefix=...", "BlindScale=MIN MAX" and
  // "BlindTimeLimit=SECONDS" when they differ from the defaults.
  std::string Serialize() const;
  // The values of `contents` into the record; returns the numbers of the lines refused.
  std::vector<int> Parse(const std::string& contents);
};

extern ReportSettingsType ReportSettings;

}  // namespace qv
