// GSC region files in the layout of the catalogue disc: an 8640-byte header of three FITS
// blocks, then one 45-byte ASCII record per entry without line ends, numeric fields
// right-justified, and blank padding to the end of the last 2880-byte block.
#pragma once

#include <string>
#include <vector>

namespace qv::fixtures {

struct GscEntry {
  int id = 1;             // star number within the region (columns 1-5)
  double raDeg = 0;       // columns 6-14
  double deDeg = 0;       // columns 15-23
  double posErr = 0.5;    // arcseconds, columns 24-28
  double mag = 12.0;      // columns 29-33
  double magErr = 0.3;    // columns 34-37
  int band = 1;           // columns 38-39
  int objectClass = 0;    // column 40
  std::string plate = "0A4B1";  // columns 41-45
};

// One 45-character record.
std::string GscRecord(const GscEntry& entry);

// The whole file; `blockPadding` false ends the file right after the last record.
std::string GscRegionFileBytes(const std::vector<GscEntry>& entries, bool blockPadding = true);

}  // namespace qv::fixtures
