/*
 * Decodes the 12-byte records of a zone file. Each word is assembled from its bytes as a
 * little-endian integer and then byte-swapped, which yields the big-endian value whatever the host
 * order. UsnoStar turns a record into hours and degrees and splits the magnitude word into decimal
 * digit fields. It then chooses the magnitude and flag and builds the designation from the zone
 * and the record number.
 */
#include "catalogues/usno_records.h"

#include <cstdlib>

#include "catalogues/usno_zones.h"
#include "platform/base/counted_string.h"
#include "platform/base/numeric.h"

namespace qv {

namespace {

// 15 degrees * 3600 * 100 = 5400000 units per hour, so a value of 27000000 gives 5 h.
constexpr double kRaUnitsPerHour = 5400000.0;   // 0.01" of time per hour
// spd 32400000 gives 32400000 / 360000 - 90 = 0 degrees.
constexpr double kSpdUnitsPerDegree = 360000.0; // 0.01" per degree
constexpr double kLimitingMag = 25.0;
constexpr float kAssumedMag = 20.0f;

// The bytes as they lie in the file, taken as a little-endian integer; SwapLong turns that
// into the big-endian value the catalogue stores, whatever the byte order of this machine.
std::int32_t LittleEndianAt(const unsigned char* bytes) {
  // Built from shifts of single bytes, so the result does not depend on how this machine stores
  // integers.
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) |
                              static_cast<std::uint32_t>(bytes[1]) << 8 |
                              static_cast<std::uint32_t>(bytes[2]) << 16 |
                              static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

}  // namespace

// For example, 0x01020304 becomes 0x04030201.
std::int32_t SwapLong(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) |
                                   (u << 24));
}

UsnoRecord UnpackUsnoRecord(const unsigned char* bytes) {
  return {SwapLong(LittleEndianAt(bytes)), SwapLong(LittleEndianAt(bytes + 4)),
          SwapLong(LittleEndianAt(bytes + 8))};
}

double UsnoRaHours(const UsnoRecord& record) { return record.ra / kRaUnitsPerHour; }

StarDataType UsnoStar(const UsnoRecord& record, CatalogueKind kind, int zone,
                      std::uint64_t recordNumber, char magBand) {
  StarDataType star;
  star.Ra = UsnoRaHours(record);
  star.De = record.spd / kSpdUnitsPerDegree - 90.0;

  // 64 bits, so that the magnitude word -2^31 has an absolute value.
  const std::int64_t m = std::llabs(static_cast<std::int64_t>(record.magWord));
  // Example: m = 1012150167 gives red 167 / 10 = 16.7, blue 150 / 10 = 15.0 and m / 10^9 = 1, so
  // uncertain. With magBand 'B' this yields mag 15.0, Flag 101 and colour index -1.7.
  const double red = static_cast<double>(m % 1000) / 10.0;
  const double blue = static_cast<double>((m / 1000) % 1000) / 10.0;
  const bool uncertain = m / 1000000000 > 0;
  const bool blueValid = blue > 0.0 && blue < kLimitingMag;
  // The red upper bound includes 25, while the blue bound and the colour index test exclude it.
  const bool redValid = red > 0.0 && red <= kLimitingMag;

  star.colIndx = blueValid && red > 0.0 && red < kLimitingMag
                     ? static_cast<float>(blue - red)
                     : kValueAbsent;
  if (magBand == 'B' && blueValid) {
    star.mag = static_cast<float>(blue);
    star.Flag = uncertain ? 101.0f : 100.0f;
  } else if (redValid) {
    star.mag = static_cast<float>(red);
    star.Flag = uncertain ? 201.0f : 200.0f;
  } else {
    star.mag = kAssumedMag;
    star.Flag = 301.0f;
  }
  star.NoEntries = 0;
  star.pmRa = star.pmDe = star.PosErr = star.magErr = kValueAbsent;

  const bool sa = IsUsnoSA(kind);
  // Zone 1 gives "0000" and zone 24 gives "1725", the same code as the file stem.
  const std::string zoneCode = ZeroPadInt(75 * (zone - 1), 4);
  const std::string number = ZeroPadInt(static_cast<std::int64_t>(recordNumber), sa ? 7 : 8);
  star.Design = LimitLength((sa ? "SA " : "A ") + zoneCode + "." + number, kMaxDesignLength);
  return star;
}

}  // namespace qv
