/*
 * Holds the tables of the 24 declination zones, indexed by zone number, and maps a region number
 * to its zone and to its file path below a catalogue root. The region bounds are cumulative upper
 * limits, so a zone is found by a linear scan over them.
 */
#include "catalogues/gsc_zones.h"

#include "platform/base/numeric.h"

namespace qv {

const std::array<int, kMaxGSCZone + 1> GSCRegion = {
    0,    593,  1177, 1728, 2258, 2780, 3245, 3651, 4013, 4293, 4491, 4614, 4662,
    5259, 5837, 6411, 6988, 7522, 8021, 8463, 8839, 9133, 9345, 9489, 9537};

const std::array<double, kMaxGSCZone + 1> GSCDec = {
    0.0,    3.75,   11.25,  18.75,  26.25,  33.75,  41.25,  48.75,  56.25,
    63.75,  71.25,  78.75,  86.25,  -3.75,  -11.25, -18.75, -26.25, -33.75,
    -41.25, -48.75, -56.25, -63.75, -71.25, -78.75, -86.25};

const std::array<std::string_view, kMaxGSCZone + 1> GSCDir = {
    "",           "GSC/N0000/", "GSC/N0730/", "GSC/N1500/", "GSC/N2230/",
    "GSC/N3000/", "GSC/N3730/", "GSC/N4500/", "GSC/N5230/", "GSC/N6000/",
    "GSC/N6730/", "GSC/N7500/", "GSC/N8230/", "GSC/S0000/", "GSC/S0730/",
    "GSC/S1500/", "GSC/S2230/", "GSC/S3000/", "GSC/S3730/", "GSC/S4500/",
    "GSC/S5230/", "GSC/S6000/", "GSC/S6730/", "GSC/S7500/", "GSC/S8230/"};

int GscZoneOfRegion(int region) {
  // GSCRegion[kMaxGSCZone] is the last region (9537), so this check also ensures that the scan
  // below stops at zone 24 at the latest.
  if (region < 1 || region > GSCRegion[kMaxGSCZone]) return 0;
  // Example: region 600 is above 593, the last region of zone 1, and at most 1177, so the scan
  // stops at zone 2.
  int zone = 1;
  while (region > GSCRegion[zone]) ++zone;
  return zone;
}

std::string GscRegionFile(int region) {
  const int zone = GscZoneOfRegion(region);
  if (zone == 0) return {};
  // Example: region 600 gives "GSC/N0730/0600.GSC".
  return std::string(GSCDir[zone]) + ZeroPadInt(region, 4) + ".GSC";
}

}  // namespace qv
