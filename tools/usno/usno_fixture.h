// USNO-A / USNO-SA zone files in the layout of the catalogue discs: STEM.CAT with 12-byte
// big-endian records sorted by RA, and STEM.ACC with one line per 15-minute bin (96 lines:
// starting RA in hours, first record counted from 1, number of records).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::fixtures {

struct UsnoEntry {
  double raHours = 0;
  double deDeg = 0;
  std::int32_t magWord = 0;
};

// The magnitude word SQFFFBBBRRR: blue and red magnitudes (tenths are kept), quality digit
// (non-zero: uncertain), field number; `negative` gives the word a minus sign.
std::int32_t UsnoMagWord(double blue, double red, int quality = 0, int field = 1,
                         bool negative = false);

// One 12-byte record.
std::string UsnoRecordBytes(const UsnoEntry& entry);

// The index of a zone whose records, in order, lie at these right ascensions (hours, sorted).
std::string UsnoIndexText(const std::vector<double>& raHoursInOrder);

struct UsnoZoneFiles {
  std::string index;  // STEM.ACC
  std::string data;   // STEM.CAT
};

// Both files of a zone; the entries are sorted by RA first.
UsnoZoneFiles UsnoZone(std::vector<UsnoEntry> entries);

// Writes a zone of `count` stars spread evenly over 0..24 h, at declinations inside zone
// `zone`, as STEM.ACC and STEM.CAT into `directory` (which must exist). Written a block at a
// time, so zones of tens of millions of stars need little memory. False when a file cannot
// be written.
bool WriteUniformUsnoZone(const std::string& directory, int zone, std::uint64_t count);

}  // namespace qv::fixtures
