// REGIONS.DAT: centre and size code of every GSC region, and the test whether a region can
// hold stars of a field.
//
// The file is a sequence of 9-byte little-endian records, record k-1 for region k:
// centre right ascension (degrees, 32-bit float), centre declination (degrees, 32-bit float),
// subdivision code n (byte, 1 or more): the region lies within 5.3/n degrees of its centre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* kRegionsFileName = "REGIONS.DAT";
inline constexpr std::size_t kRegionRecordSize = 9;

struct RegionRec {
  float raDeg = 0.0f;
  float deDeg = 0.0f;
  std::uint8_t n = 1;
};

// The 9-byte records of the file's bytes; a trailing partial record is left out.
std::vector<RegionRec> ParseRegionRecords(std::string_view bytes);
std::string EncodeRegionRecord(const RegionRec& record);

// Where REGIONS.DAT is looked for, in order: the current directory, data/ beside the
// executable, the executable's directory, the program's installed data directory.
std::vector<std::string> RegionsFileCandidates();

// The records of the first candidate that exists and holds a record for every region.
// When there is none, the program ends with "Cannot open file REGIONS.DAT.".
std::vector<RegionRec> RequireRegionTable(const std::vector<std::string>& candidates);

// The table of the default candidates, read once and kept for the run.
const std::vector<RegionRec>& GscRegionTable();

// Whether GSC region `region` can hold stars of the field centred at ra (hours), de
// (degrees) of full width fieldW and height fieldH (degrees).
bool RegionVisible(int region, double ra, double de, double fieldW, double fieldH);
bool RegionVisibleIn(const std::vector<RegionRec>& table, int region, double ra, double de,
                     double fieldW, double fieldH);

}  // namespace qv
