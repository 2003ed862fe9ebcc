/*
 * Holds the per-zone tables, indexed by zone number 1..24 with slot 0 left unused, and small
 * helpers for the file stem, the catalogue kind and the disc label. The stem and the star
 * designations share the code 75 (z - 1).
 */
#include "catalogues/usno_zones.h"

#include "platform/base/numeric.h"

namespace qv {

const std::array<double, kMaxSAZone + 1> SADec = [] {
  std::array<double, kMaxSAZone + 1> centres{};
  // Zone 1 has its centre at -86.25, zone 12 at -3.75 and zone 24 at 86.25.
  for (int zone = 1; zone <= kMaxSAZone; ++zone) centres[zone] = -93.75 + 7.5 * zone;
  return centres;
}();

const std::array<int, kMaxSAZone + 1> ADisk = {0, 1, 1, 6, 5, 3, 2, 1, 4, 6, 5, 7,  10,
                                               8, 7, 8, 9, 9, 4, 10, 3, 2, 6, 2, 3};

const std::array<int, kMaxSAZone + 1> A2Disk = {0, 1, 1, 9, 7, 5, 4, 3, 2,  1, 6, 7, 10,
                                                9, 8, 8, 11, 10, 11, 6, 4, 2, 3, 3, 2};

std::string UsnoZoneStem(int zone) { return "ZONE" + ZeroPadInt(75 * (zone - 1), 4); }

bool IsUsnoCatalogue(CatalogueKind kind) {
  return kind == CatalogueKind::kUSNOA1 || kind == CatalogueKind::kUSNOSA1 ||
         kind == CatalogueKind::kUSNOA2 || kind == CatalogueKind::kUSNOSA2;
}

bool IsUsnoSA(CatalogueKind kind) {
  return kind == CatalogueKind::kUSNOSA1 || kind == CatalogueKind::kUSNOSA2;
}

std::string UsnoDiscLabel(CatalogueKind kind, int zone) {
  // Keeps out-of-range zones from indexing ADisk or A2Disk past their ends.
  if (zone < 1 || zone > kMaxSAZone) return {};
  if (kind == CatalogueKind::kUSNOA1) return " (Disk " + std::to_string(ADisk[zone]) + ")";
  if (kind == CatalogueKind::kUSNOA2) return " (Disk " + std::to_string(A2Disk[zone]) + ")";
  // SA kinds, and any other kind that reaches this line, get an empty label.
  return {};
}

}  // namespace qv
