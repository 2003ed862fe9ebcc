/*
 * Reads, caches and queries the table of GSC region centres. ParseRegionRecords decodes the
 * little-endian records that EncodeRegionRecord writes. RequireRegionTable takes the first
 * candidate file that holds enough records, and GscRegionTable loads it once, on first use.
 * RegionVisibleIn tests a region against a field, first by its zone's declination and then by its
 * distance from the region's centre.
 */
#include "catalogues/region_table.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "catalogues/angular_distance.h"
#include "catalogues/gsc_zones.h"
#include "core/data_files.h"
#include "platform/base/program_end.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

namespace qv {

namespace {

float FloatAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  // Byte 3 is shifted in first, so bytes[offset] ends up in the lowest eight bits.
  for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return std::bit_cast<float>(bits);
}

void AppendFloat(std::string& out, float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>(bits >> (8 * i) & 0xFF);
}

// Regions are taken to lie within this many degrees divided by n of their centre.
constexpr double kRegionRadiusDeg = 5.3;
}  // namespace

std::vector<RegionRec> ParseRegionRecords(std::string_view bytes) {
  std::vector<RegionRec> records;
  records.reserve(bytes.size() / kRegionRecordSize);
  // The loop stops when fewer than 9 bytes remain; a 20-byte input gives 2 records.
  for (std::size_t offset = 0; offset + kRegionRecordSize <= bytes.size(); offset += kRegionRecordSize)
    records.push_back({FloatAt(bytes, offset), FloatAt(bytes, offset + 4),
                       static_cast<std::uint8_t>(bytes[offset + 8])});
  return records;
}

std::string EncodeRegionRecord(const RegionRec& record) {
  std::string out;
  AppendFloat(out, record.raDeg);
  AppendFloat(out, record.deDeg);
  out += static_cast<char>(record.n);
  return out;
}

std::vector<std::string> RegionsFileCandidates() { return DataFileCandidates(kRegionsFileName); }

std::vector<RegionRec> RequireRegionTable(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    const std::optional<std::string> path = FindIgnoringCase(candidate);
    if (!path) continue;
    const std::optional<std::string> bytes = ReadWholeFile(*path);
    if (!bytes) continue;
    std::vector<RegionRec> records = ParseRegionRecords(*bytes);
    // A file with fewer records than kMaxGSCRegion is passed over like a missing one.
    if (records.size() >= static_cast<std::size_t>(kMaxGSCRegion)) return records;
  }
  EndProgram("Cannot open file REGIONS.DAT.", 0);
}

const std::vector<RegionRec>& GscRegionTable() {
  // The table is initialised once, on the first call; the language makes that initialisation
  // thread-safe.
  static const std::vector<RegionRec> table = RequireRegionTable(RegionsFileCandidates());
  return table;
}

bool RegionVisible(int region, double ra, double de, double fieldW, double fieldH) {
  if (region < 1 || region > kMaxGSCRegion) return false;
  return RegionVisibleIn(GscRegionTable(), region, ra, de, fieldW, fieldH);
}

bool RegionVisibleIn(const std::vector<RegionRec>& table, int region, double ra, double de,
                     double fieldW, double fieldH) {
  const double size = std::max(fieldW, fieldH);
  const int zone = GscZoneOfRegion(region);
  if (zone == 0 || static_cast<std::size_t>(region) > table.size()) return false;
  // The zone's GSCDec declination must lie within half the field size plus kGscZoneMarginDeg of
  // the field's declination.
  if (std::fabs(GSCDec[zone] - de) > size / 2 + kGscZoneMarginDeg) return false;
  const RegionRec& centre = table[static_cast<std::size_t>(region) - 1];
  // A damaged table with code 0 must not divide by zero: take such a region as large.
  const double radiusDeg = kRegionRadiusDeg / std::max<int>(centre.n, 1);
  // The centre's RA is converted from degrees to hours to match ra, and the angle from radians to
  // degrees. With n = 2 and a 1-degree field, the region counts while closer than 2.65 + 1 = 3.65
  // degrees.
  const double distanceDeg =
      AngularDistance(ra, de, centre.raDeg / 15.0, centre.deDeg) * 180.0 / std::numbers::pi;
  return std::fabs(distanceDeg) < radiusDeg + 1.0 * size;
}

}  // namespace qv
