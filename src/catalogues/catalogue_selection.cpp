/*
 * Maps a catalogue selection to its kind and display name through one table of exact mask strings,
 * and picks the roots the catalogue is read from.
 */
#include "catalogues/catalogue_selection.h"

#include "platform/host/paths.h"

namespace qv {

namespace {

struct MaskEntry {
  std::string_view mask;
  CatalogueKind kind;
  std::string_view displayName;
};

// The *TMP* entry's display name is empty, so GetCatalogName gives it an empty name.
constexpr MaskEntry kMasks[] = {
    {kMaskGSC, CatalogueKind::kGSC, "GSC"},
    {kMaskUSNOA1, CatalogueKind::kUSNOA1, "USNO-A1.0"},
    {kMaskUSNOSA1, CatalogueKind::kUSNOSA1, "USNO-SA1.0"},
    {kMaskUSNOA2, CatalogueKind::kUSNOA2, "USNO-A2.0"},
    {kMaskUSNOSA2, CatalogueKind::kUSNOSA2, "USNO-SA2.0"},
    {kMaskTycho, CatalogueKind::kTycho, "Tycho"},
    {kMaskACT, CatalogueKind::kACT, "ACT"},
    {kMaskUCAC4, CatalogueKind::kUCAC4, "UCAC4"},
    {kMaskGaia3, CatalogueKind::kGaiaDR3, "Gaia DR3"},
    {kMaskTMP, CatalogueKind::kTMP, ""},
};

}  // namespace

CatalogueKind ClassifyCatalogue(std::string_view catalog) {
  for (const MaskEntry& entry : kMasks)
    if (catalog == entry.mask) return entry.kind;
  if (!catalog.empty() && catalog.front() == '*') return CatalogueKind::kUnknownMask;
  // Any selection that is not a known mask and does not start with "*" is taken as a text file,
  // the empty string included.
  return CatalogueKind::kTextFile;
}

std::string GetCatalogName(std::string_view catalog) {
  for (const MaskEntry& entry : kMasks)
    if (catalog == entry.mask) return std::string(entry.displayName);
  if (!catalog.empty() && catalog.front() == '*') return std::string(catalog);
  return FileNameOf(catalog);
}

// A mask is read from the settings' GSC roots. Anything else keeps the selection as path1, with
// path2 left empty.
CatalogueSource CatalogueSourceOf(const InitDataType& settings) {
  CatalogueSource source{settings.StarCatalog, settings.StarCatalog, ""};
  if (!source.catalog.empty() && source.catalog[0] == '*') {
    source.path1 = settings.GSCPath1;
    source.path2 = settings.GSCPath2;
  }
  return source;
}

}  // namespace qv
