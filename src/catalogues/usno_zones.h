// The declination zones of the USNO-A and USNO-SA catalogues: 24 zones of 7.5 degrees of
// south polar distance, each a data file of stars sorted by right ascension (STEM.CAT) with
// an index of 15-minute bins (STEM.ACC). The A catalogues fill several discs, and the
// missing-file prompt names the disc that holds a zone.
#pragma once

#include <array>
#include <string>

#include "catalogues/catalogue_selection.h"

namespace qv {

inline constexpr int kMaxSAZone = 24;  // maxSAZone

// A field searches the zones whose centre lies within this margin plus half the field height
// of its declination (degrees).
inline constexpr double kUsnoZoneMarginDeg = 4.0;

// Centre declination of zone z (degrees): -93.75 + 7.5 z; index 0 is unused.
extern const std::array<double, kMaxSAZone + 1> SADec;
// Disc of zone z in USNO-A1.0 and USNO-A2.0; index 0 is unused.
extern const std::array<int, kMaxSAZone + 1> ADisk;
extern const std::array<int, kMaxSAZone + 1> A2Disk;

// "ZONE" + 75 (z - 1) with four digits: ZONE0000 for zone 1, ZONE1725 for zone 24.
std::string UsnoZoneStem(int zone);

// Whether the selection is one of the four USNO catalogues, and of them an SA one (whose
// designations start with "SA " and carry seven record digits instead of eight).
bool IsUsnoCatalogue(CatalogueKind kind);
bool IsUsnoSA(CatalogueKind kind);

// " (Disk n)" for the A catalogues, empty for the SA catalogues (one disc each).
std::string UsnoDiscLabel(CatalogueKind kind, int zone);

}  // namespace qv
