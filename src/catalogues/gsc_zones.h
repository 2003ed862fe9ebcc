// The declination zones of the HST Guide Star Catalog: which regions each zone holds, its
// centre declination and its directory on the catalogue disc. Shared by the GSC reader and
// the Tycho reader, whose records are grouped by the same regions.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kMaxGSCZone = 24;     // maxGSCZone
inline constexpr int kMaxGSCRegion = 9537; // maxGSCRegion

// A field searches the zones whose centre lies within this margin plus half the field height
// of its declination (degrees).
inline constexpr double kGscZoneMarginDeg = 4.0;

// Zone z (1..24) holds the regions GSCRegion[z-1]+1 to GSCRegion[z]; GSCRegion[0] = 0.
extern const std::array<int, kMaxGSCZone + 1> GSCRegion;
// Centre declination of zone z (degrees); index 0 is unused.
extern const std::array<double, kMaxGSCZone + 1> GSCDec;
// Directory of zone z below a catalogue root ("GSC/N0000/"); index 0 is unused.
extern const std::array<std::string_view, kMaxGSCZone + 1> GSCDir;

// The zone (1..24) of a region 1..9537, 0 for any other number.
int GscZoneOfRegion(int region);

// Region file below a catalogue root: GSCDir of its zone + the number with four digits +
// ".GSC" ("GSC/N0000/0001.GSC"). Empty for a number outside 1..9537.
std::string GscRegionFile(int region);

}  // namespace qv
