// The catalogue selection: one of the catalogue masks, or the path of the observer's own
// text catalogue, and the name under which charts and reports show it.
#pragma once

#include <string>
#include <string_view>

#include "core/settings.h"

namespace qv {

inline constexpr std::string_view kMaskGSC = "*GSC*";
inline constexpr std::string_view kMaskUSNOA1 = "*A*";
inline constexpr std::string_view kMaskUSNOSA1 = "*SA*";
inline constexpr std::string_view kMaskUSNOA2 = "*A2*";
inline constexpr std::string_view kMaskUSNOSA2 = "*SA2*";
inline constexpr std::string_view kMaskTycho = "*TYC*";
inline constexpr std::string_view kMaskACT = "*ACT*";
inline constexpr std::string_view kMaskUCAC4 = "*UCAC4*";
inline constexpr std::string_view kMaskGaia3 = "*GAIA3*";
inline constexpr std::string_view kMaskTMP = "*TMP*";

// Longest catalogue selection the settings hold.
inline constexpr std::size_t kMaxCatalogSelectionLength = 80;

enum class CatalogueKind {
  kGSC,
  kUSNOA1,
  kUSNOSA1,
  kUSNOA2,
  kUSNOSA2,
  kTycho,
  kACT,
  kUCAC4,        // UCAC4's zone files and index as distributed (u4b/, u4i/ on the root)
  kGaiaDR3,      // the Gaia DR3 store quelvara-catalog builds
  kTMP,          // the stars of the last chart, from STARS.TMP
  kTextFile,     // the selection is the path of a text catalogue
  kUnknownMask,  // starts with "*" but names no catalogue
};

// Masks are names compared for exact equality, not wildcard patterns.
CatalogueKind ClassifyCatalogue(std::string_view catalog);

// "GSC", "USNO-A1.0", ... for a mask; the file name with its extension for a path.
std::string GetCatalogName(std::string_view catalog);

// Where the catalogue of the settings is read: a mask with the two catalogue roots, or a
// text catalogue's path, which is its own root (path2 empty).
struct CatalogueSource {
  std::string catalog;
  std::string path1, path2;
};
CatalogueSource CatalogueSourceOf(const InitDataType& settings);

}  // namespace qv
